#include "engine/scene/Component.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) object_->scene().EnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enableCalled_; }

void Component::StartSequence(TimedSequence sequence) {
    std::string label = fmt::format("{} sequence on {}", typeInfo_ ? typeInfo_->name : "component",
                                    object_->Path());
    scene().sequences().Start(std::move(sequence), *this, std::move(label));
}

void Component::Invoke(const std::string& method, float delay) { scene().ScheduleCall(*this, method, delay); }

void Component::Log(const std::string& line) const { engine().console.Log(line); }

}  // namespace engine
