/*
 * Picks one of three colour sets at random and copies it into the static `colorArray`, which every
 * instance shares. The pick passes through the preference store under "ColorSelect", so the stored
 * number names the set in use.
 */
#include "game/ballgame/ColorScript.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"

namespace game {

namespace {
// Rings read colours 0 to 7 of a set.
constexpr size_t kSetSize = 8;
}  // namespace

void ColorScript::ChangeColor() {
    // The upper bound is left out, so the draw is 0, 1 or 2 and one of the cases below matches.
    engine().store.SetInt("ColorSelect", engine().random.Range(0, 3));
    switch (engine().store.GetInt("ColorSelect")) {
        case 0:
            colorArray = color1;
            break;
        case 1:
            colorArray = color2;
            break;
        case 2:
            colorArray = color3;
            break;
    }
}

void ColorScript::Register(engine::Registry& registry) {
    registry.Register<ColorScript>("ColorScript")
        .Field("color1", &ColorScript::color1)
        .Field("color2", &ColorScript::color2)
        .Field("color3", &ColorScript::color3)
        .StaticState("colorArray", &ColorScript::colorArray)
        .Check([](const ColorScript& script, engine::LoadContext& c) {
            // The rings read up to index 7 of whichever set is chosen, so all three must be long
            // enough.
            c.RequireAtLeast("color1", script.color1.size(), kSetSize);
            c.RequireAtLeast("color2", script.color2.size(), kSetSize);
            c.RequireAtLeast("color3", script.color3.size(), kSetSize);
        })
        .Method("ChangeColor", &ColorScript::ChangeColor);
}

}  // namespace game
