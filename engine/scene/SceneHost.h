#pragma once

#include <exception>
#include <memory>
#include <string>

#include "engine/scene/Template.h"
#include "engine/scene/TypeId.h"

namespace engine {

class Component;
class Engine;
class Scene;
class SceneObject;
class Services;
class TimedSequence;
class Transform;
struct Platform;
struct TypeInfo;

// What a scene asks of the runtime that owns it. The scene is the hub the layers above build
// on, so it reaches their builders and runners through this and never includes them.
class SceneHost {
public:
    // Handed on to game code, which knows the whole engine.
    virtual Engine& engine() = 0;
    virtual Platform& platform() = 0;
    virtual Services& services() = 0;

    // Game-code failures caught at callback boundaries.
    virtual void ReportError(const std::string& message) = 0;
    virtual void ReportHookError(const Component& component, const char* hook,
                                 const std::exception& error) = 0;

    // The registered description of a component type, or null.
    virtual const TypeInfo* FindType(TypeId type) = 0;
    // A template's objects under `parent` (or as a root), built without running any hook.
    virtual SceneObject& BuildTemplate(Scene& scene, const Template& source, Transform* parent) = 0;
    // Throws SceneError when the template is missing or broken.
    virtual TemplateRef FindTemplate(const std::string& name) = 0;

    virtual void StartSequence(Component& owner, TimedSequence&& sequence) = 0;
    // Calls a registered method of `component` by name after `delay` seconds of game time.
    virtual void Invoke(Component& component, const std::string& method, float delay) = 0;

protected:
    ~SceneHost() = default;
};

}  // namespace engine
