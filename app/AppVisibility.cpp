#include "app/AppVisibility.h"

#include <functional>

#include "app/SceneWalk.h"
#include "engine/platform/Transcript.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/SceneError.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace arcade {

namespace {

// Binds a constant argument outside a scene load; a bool needs no references.
class ConstantArgument : public engine::LoadContext {
public:
    explicit ConstantArgument(engine::Registry& registry) : registry_(registry) {}
    engine::SceneObject* ResolveObject(const std::string&) override { return nullptr; }
    engine::TemplateRef ResolveTemplate(const std::string& name) override {
        Fail("no template " + name);
    }
    engine::Registry& registry() override { return registry_; }

private:
    engine::Registry& registry_;
};

}  // namespace

void TellVisibility(engine::Engine& engine, bool shown) {
    // Told between frames, it and what the game does about it belong to the next one.
    engine::Transcript::BetweenFrames nextFrame(engine.transcript);
    engine.transcript.Add("input", shown ? "app shown" : "app hidden");
    engine.appShown = shown;
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    std::vector<engine::SceneObject*> objects = AllObjects(*scene);

    // Bound first, called after: a call may change the scene.
    ConstantArgument context(engine.registry);
    std::vector<std::pair<engine::Ref<engine::Component>, std::function<void(engine::Component&)>>>
        calls;
    for (engine::SceneObject* object : objects) {
        for (const auto& component : object->components()) {
            const engine::TypeInfo* type = component->typeInfo();
            const engine::MethodInfo* method = type ? type->FindMethod("OnHideApp", 1) : nullptr;
            if (!method || !component->IsActiveAndEnabled()) continue;
            try {
                calls.emplace_back(component.get(), method->bind(shown, context));
            } catch (const engine::SceneError&) {
                // An OnHideApp that takes something else than a bool is not this message.
            }
        }
    }
    for (auto& [ref, call] : calls) {
        engine::Component* component = ref.Get();
        if (!component) continue;
        // Captured by name: clang before 16 cannot capture a structured binding.
        scene->Guarded(*component, "OnHideApp", [&call = call, component] { call(*component); });
    }
}

}  // namespace arcade
