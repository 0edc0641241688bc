#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;
class VirtualCameraExtension;
enum class CameraStage;
struct CameraState;

// A camera rig. Each frame, in the late update, every live (active and enabled) rig moves
// itself to its follow target plus `followOffset` and turns towards `lookAt`, and the live
// rig with the highest priority (on a tie, the one enabled last) puts the main camera on its
// pose, shaken by its noise. Without a follow target the rig stays where it is, so clearing
// `follow` leaves the camera in place; without `lookAt` it keeps its own rotation. The
// extensions on its object (VirtualCameraExtension) may change the pose after each stage.
// Put rigs on their own objects, not on the main camera.
class VirtualCamera : public Component {
public:
    static void Register(Registry& registry);

    int priority = 10;
    Ref<SceneObject> follow;
    Ref<SceneObject> lookAt;
    Vector3 followOffset{0, 0, 0};  // world-space offset from the follow target
    // Camera shake: the position is displaced by up to this much on each axis, times
    // `noiseScale` (the rig's profile: how far a shake of amplitude 1 moves it)...
    float noiseAmplitude = 0;
    float noiseScale = 1;
    // ...drifting smoothly to a new random displacement this many times a second (scaled
    // time; 0 holds it still). Drawn from the engine's seeded random, so runs repeat.
    float noiseFrequency = 1;

    void OnEnable() override;
    void LateUpdate() override;

    // This rig drives the main camera.
    bool IsLive() const;
    // A jolt on top of the noise: up to `amplitude` on each axis, dying away over `duration`
    // seconds (scaled time). A new one replaces one still going.
    void AddImpulse(float amplitude, float duration);
    std::uint64_t enableOrder() const { return enableOrder_; }
    // Called by the extension itself when it is created.
    void AddExtension(VirtualCameraExtension& extension);
    // The displacement of the last frame this rig drove the camera.
    Vector3 noiseOffset() const { return noiseOffset_; }

private:
    void RunExtensions(CameraStage stage, CameraState& state, float deltaTime);
    Vector3 AdvanceNoise(float deltaTime);
    Vector3 AdvanceImpulse(float deltaTime);

    std::uint64_t enableOrder_ = 0;
    Vector3 noiseFrom_{0, 0, 0};
    Vector3 noiseTo_{0, 0, 0};
    float noisePhase_ = 0;
    bool noiseStarted_ = false;
    Vector3 noiseOffset_{0, 0, 0};
    float impulseAmplitude_ = 0;
    float impulseDuration_ = 0;
    float impulseLeft_ = 0;
    std::vector<Ref<VirtualCameraExtension>> extensions_;
};

// The active and enabled rig with the highest priority (the one enabled last on a tie), or
// nullptr.
VirtualCamera* FindLiveVirtualCamera(const Scene& scene);

}  // namespace engine
