#include "game/economy/UIAnimate.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

constexpr float kFlightSeconds = 1.5f;

// The counter tag that belongs to an icon tag, or null for an icon of no currency.
const char* CounterTagFor(const engine::SceneObject& icon) {
    if (icon.CompareTag("BanknoteUI")) return "banknoteP";
    if (icon.CompareTag("PlankUI")) return "plankP";
    if (icon.CompareTag("JewelUI")) return "jewelP";
    return nullptr;
}

}  // namespace

// The counter and the flight are found and made when it starts, so neither is a scene field.
void UIAnimate::Register(engine::Registry& registry) {
    registry.Register<UIAnimate>("UIAnimate")
        .Method("AnimateSprite", &UIAnimate::AnimateSprite)
        .State("panel", &UIAnimate::panel)
        .CustomState("spriteAnimation", "bool (the flight is playing)",
                     [](const UIAnimate& icon) { return icon.spriteAnimation.IsActive(); });
}

void UIAnimate::Start() {
    AnimateSprite();
}

void UIAnimate::AnimateSprite() {
    if (const char* counterTag = CounterTagFor(gameObject()))
        panel = scene().FindWithTag(counterTag);
    engine::Vector3 destination = panel->transform().position();
    spriteAnimation = engine::Tweens::Sequence(*this)
                          .Append(engine::Tweens::Move(gameObject(), destination, kFlightSeconds)
                                      .SetEase(engine::Ease::OutSine))
                          .OnComplete([this] { scene().Destroy(gameObject()); });
}

}  // namespace game
