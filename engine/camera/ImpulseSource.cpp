/*
 * Hands a jolt to whichever rig is live at the moment of the call. The rig copies both numbers, so
 * changing them later does not alter a shake already going.
 */
#include "engine/camera/ImpulseSource.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/reflect/Registry.h"

namespace engine {

void ImpulseSource::Register(Registry& registry) {
    registry.Register<ImpulseSource>("ImpulseSource")
        .Field("amplitude", &ImpulseSource::amplitude)
        .Field("duration", &ImpulseSource::duration)
        .Method("GenerateImpulse", &ImpulseSource::GenerateImpulse);
}

void ImpulseSource::GenerateImpulse() {
    if (VirtualCamera* rig = FindLiveVirtualCamera(scene())) rig->AddImpulse(amplitude, duration);
}

}  // namespace engine
