/*
 * Builds the floating score labels. Both public spawners get a fresh copy from SpawnFloatingText
 * and write to the label on that copy, so the template's own text and colour stay as they are.
 */
#include "game/flow/ScoreText.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Graphic.h"

namespace game {

namespace {

engine::TextLabel3D& SpawnFloatingText(const engine::Component& owner,
                                       const engine::TemplateRef& floatingText,
                                       const engine::Vector3& p) {
    // Parented to the owner, so the copy moves with it.
    engine::SceneObject& spawned =
        owner.scene().Instantiate(floatingText, p, engine::IdentityRotation(), &owner.transform());
    // The label has to sit on the template's top object, since it is looked up there.
    return spawned.RequireComponent<engine::TextLabel3D>();
}

}  // namespace

std::string PlusText(float amount) {
    return "+" + engine::FormatNumber(amount);
}

void FloatPlusText(const engine::Component& owner, const engine::TemplateRef& floatingText,
                   const engine::Vector3& p, float amount) {
    SpawnFloatingText(owner, floatingText, p).text = PlusText(amount);
}

void FloatBonusText(const engine::Component& owner, const engine::TemplateRef& floatingText,
                    const engine::Vector3& p) {
    engine::TextLabel3D& label = SpawnFloatingText(owner, floatingText, p);
    label.text = "     Awesome!";
    // Opaque red, for this copy alone.
    label.color = engine::Color{1, 0, 0, 1};
}

}  // namespace game
