#include "game/runner/SpeechBubble.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/Crate.h"

namespace game {

namespace {

constexpr const char* kNewOrderText = "<size=8>New tiles!! <sprite=2> <sprite=2>";
constexpr const char* kWrongOrderText = "<size=8>Wrong Order <sprite=11>";

// By order number: the name prefix of the piece it asks for, and the thanks for it.
constexpr std::array<const char*, 3> kOrderPrefixes{"Ham", "Ca", "Ic"};
constexpr std::array<const char*, 3> kThanksTexts{"<size=8>Thanks!! <sprite=2> <sprite=2>",
                                                  "<size=8>Thanks!! <sprite=12> <sprite=12>",
                                                  "<size=8>Thanks!! <sprite=13> <sprite=13>"};

// Just in front of the bubble, so the picture is not hidden in it.
const engine::Vector3 kFoodOffset{0, 0, -0.1f};

}  // namespace

// The current order is drawn by InitializeOrder, so it is not a scene field; HandlePoints
// takes a crate, so it is for code.
void SpeechBubble::Register(engine::Registry& registry) {
    registry.Register<SpeechBubble>("SpeechBubble")
        .Field("text", &SpeechBubble::text)
        .Field("foods", &SpeechBubble::foods)
        .State("currentfoodIndex", &SpeechBubble::currentfoodIndex)
        .Listeners("OnTriggerPlayer", &SpeechBubble::OnTriggerPlayer)
        .Method("InitializeOrder", &SpeechBubble::InitializeOrder);
}

void SpeechBubble::Start() {
    text->text = kNewOrderText;
}

void SpeechBubble::HandlePoints(Crate* crate) {
    const std::string& name = engine::Ref<Crate>(crate)->gameObject().name;
    for (size_t order = 0; order < kOrderPrefixes.size(); ++order) {
        if (currentfoodIndex == static_cast<int>(order) &&
            name.starts_with(kOrderPrefixes[order])) {
            text->text = kThanksTexts[order];
            Log("Good food ordered well done !!!!");
            return;
        }
    }
    text->text = kWrongOrderText;
    Log("Not Matched food ordered!");
}

void SpeechBubble::InitializeOrder() {
    // Nothing to draw from: stop before the order changes.
    if (foods.empty())
        throw std::out_of_range("SpeechBubble on " + gameObject().Path() + " has no foods");
    currentfoodIndex = engine().random.Range(0, static_cast<int>(foods.size()));
    scene().Instantiate(foods[static_cast<size_t>(currentfoodIndex)],
                        transform().position() + kFoodOffset, engine::IdentityRotation(),
                        &transform());
}

}  // namespace game
