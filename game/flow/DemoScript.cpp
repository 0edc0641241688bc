#include "game/flow/DemoScript.h"

#include <string>

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

namespace game {

void DemoScript::Register(engine::Registry& registry) {
    registry.Register<DemoScript>("DemoScript").Field("timelines", &DemoScript::timelines);
}

void DemoScript::Update() {
    const engine::Input& input = engine().input;
    if (input.GetKeyDown("2") || input.GetKeyDown("Space")) SwitchOn(1);
    for (int key = 3; key <= 8; ++key)
        if (input.GetKeyDown(std::to_string(key))) SwitchOn(static_cast<size_t>(key - 1));
}

// A key for an entry the list does not have does nothing, rather than read past the list.
void DemoScript::SwitchOn(size_t entry) {
    if (entry >= timelines.size()) return;
    timelines[entry]->SetActive(true);
    Log("Timeline active");
}

}  // namespace game
