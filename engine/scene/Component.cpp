/*
 * Passes a component's requests on to its object's scene and, through that, to the scene's host,
 * engine or platform. Apart from SetEnabled, typeInfo, ShortTypeId and IsActiveAndEnabled, these
 * calls go through object_ unchecked, so the component must be attached first.
 */
#include "engine/scene/Component.h"

#include <stdexcept>

#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The hook loops visit every component each frame: the fewer cache lines, the faster.
static_assert(sizeof(Component) <= 24, "a component's header fits in 24 bytes");

// 65535 still fits; 65536 would be cut to 0, which IsA reads as a component made without Create.
std::uint16_t Component::ShortTypeId(TypeId id) {
    if (id > UINT16_MAX) throw std::logic_error("more component types than a header can number");
    return static_cast<std::uint16_t>(id);
}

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

const TypeInfo* Component::typeInfo() const {
    return object_ ? object_->scene().host().FindType(typeId_) : nullptr;
}

// The flag changes before the scene is told, because EnabledChanged reads it.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) object_->scene().EnabledChanged(*this);
}

// True from just before OnEnable until just before OnDisable.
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
