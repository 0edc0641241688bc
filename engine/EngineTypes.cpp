/*
 * Fills the registry with the engine's component types, each under a name and with the fields and
 * methods that can be reached by name. RegisterEngineTypes is the entry point: it calls the
 * registration functions of other modules and registers a few types itself. The Animator takes two
 * steps, as its parameters have no member that a field could point to.
 */
#include "engine/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Joystick.h"

namespace engine {

void RegisterUITypes(Registry& registry);
void RegisterPhysicsTypes(Registry& registry);
void RegisterRenderTypes(Registry& registry);

namespace {

void RegisterAnimator(Registry& registry) {
    // The type has to be registered already, because the result of Find is dereferenced at once.
    // The cast allows a field to be added to the stored entry.
    TypeInfo& info = const_cast<TypeInfo&>(*registry.Find(typeid(Animator)));
    // Parameters are a map, not a member per name: read and written as one JSON object.
    info.fields.push_back({"parameters",
                           [](Component& c, const json& value, LoadContext& context) {
                               // {"speed": 1.5, "isRunning": true} is accepted, while {"speed":
                               // "fast"} is reported with the parameter's name.
                               if (!value.is_object()) context.Fail("expected an object of parameter values");
                               for (const auto& [name, v] : value.items())
                                   if (!v.is_boolean() && !v.is_number())
                                       context.Fail("parameter \"" + name + "\" must be a boolean or a number");
                               // The cast holds because this field is listed only under Animator's
                               // own type entry.
                               static_cast<Animator&>(c).SetParametersFromJson(value);
                           },
                           [](const Component& c) { return static_cast<const Animator&>(c).ParametersAsJson(); }});
}

}  // namespace

void RegisterEngineTypes(Registry& registry) {
    RegisterUITypes(registry);
    RegisterPhysicsTypes(registry);
    registry.Register<Animator>("Animator");
    RegisterAnimator(registry);
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("clipLength", &AudioSource::clipLength)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("volume", &AudioSource::volume)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
    RegisterCameraTypes(registry);
    RegisterEffectTypes(registry);
    RegisterRenderTypes(registry);
    registry.Register<Joystick>("Joystick")
        .Field("mode", &Joystick::mode)
        .Field("baseSize", &Joystick::baseSize)
        .Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone);
}

}  // namespace engine
