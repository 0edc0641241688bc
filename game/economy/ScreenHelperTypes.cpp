/*
 * Registers five screen helper components with the engine's registry under their string names,
 * listing the fields and methods that can be reached through it. One call to
 * RegisterScreenHelperTypes covers them all.
 */
#include "engine/reflect/Registry.h"
#include "game/economy/ClampName.h"
#include "game/economy/FloatingText.h"
#include "game/economy/QuestPointer.h"
#include "game/economy/UIAnimate.h"
#include "game/economy/UIUtils.h"

namespace game {

// UIAnimate.spriteAnimation is a running tween, not scene data, so it is not a field.
void RegisterScreenHelperTypes(engine::Registry& registry) {
    // AnimateSprite replaces panel when the icon has one of the three currency tags; for an icon
    // without such a tag, the value held here is the destination.
    registry.Register<UIAnimate>("UIAnimate")
        .Field("panel", &UIAnimate::panel)
        .Method("AnimateSprite", &UIAnimate::AnimateSprite);
    registry.Register<FloatingText>("FloatingText")
        .Field("DestroyTime", &FloatingText::DestroyTime)
        .Field("offSet", &FloatingText::offSet);
    registry.Register<ClampName>("ClampName").Field("panel", &ClampName::panel);
    // QuestPointer::Awake sets targetPosition to zero and looks up pointerRect again, so values
    // given to these two before Awake do not last.
    registry.Register<QuestPointer>("QuestPointer")
        .Field("targetPosition", &QuestPointer::targetPosition)
        .Field("pointerRect", &QuestPointer::pointerRect)
        .Field("rd", &QuestPointer::rd)
        .Method("GetAngleFromVectorFloat", &QuestPointer::GetAngleFromVectorFloat);
    registry.Register<UIUtils>("UIUtils")
        .Field("cam", &UIUtils::cam)
        .Field("screenX", &UIUtils::screenX)
        .Field("screenY", &UIUtils::screenY)
        .Field("target", &UIUtils::target)
        .Method("GetScreenPositionOfObject", &UIUtils::GetScreenPositionOfObject)
        .Method("GetScreenXPositionOfObject", &UIUtils::GetScreenXPositionOfObject)
        .Method("GetScreenYPositionOfObject", &UIUtils::GetScreenYPositionOfObject);
}

}  // namespace game
