/*
 * Connects a component to its surroundings: calls go through object_ to the scene and on to the
 * engine, platform or host, so all but the two enabled-state methods need an attached object.
 */
#include "engine/scene/Component.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Transform& Component::transform() const {
    return object_->transform();
}
Scene& Component::scene() const {
    return object_->scene();
}
Engine& Component::engine() const {
    return object_->scene().engine();
}
Platform& Component::platform() const {
    return object_->scene().platform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object only the flag is kept.
    if (object_) object_->scene().EnabledChanged(*this);
}

// Reports what the scene last did, not enabled_: true from just before OnEnable until just before
// OnDisable.
bool Component::IsActiveAndEnabled() const {
    return enableCalled_;
}

void Component::StartSequence(TimedSequence&& sequence) {
    scene().host().StartSequence(*this, std::move(sequence));
}

void Component::Invoke(const std::string& method, float delay) {
    scene().host().Invoke(*this, method, delay);
}

void Component::Log(const std::string& line) const {
    platform().console.Log(line);
}

}  // namespace engine
