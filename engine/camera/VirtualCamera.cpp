/*
 * Works out a rig's pose in stages and, for the live rig, copies it to the main camera. LateUpdate
 * builds a CameraState from the transform, applies follow and then lookAt, and lets the extensions
 * change it after each stage. Every rig that updates moves its own transform, but only the live
 * one goes on to advance noise and impulse. The shake is added to the camera's position alone, so
 * it never builds up in the rig.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCameraExtension.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Only the order matters, so one counter serves every scene.
std::uint64_t lastEnableOrder = 0;

// A rotation whose forward (+z) points along `direction`, keeping `up` as nearly up as it can.
Quaternion LookRotation(const Vector3& direction, const Vector3& currentUp) {
    // The direction must not be zero, as normalizing would divide by zero; the caller checks its
    // length first.
    Vector3 forward = glm::normalize(direction);
    // An up parallel to forward has a zero cross product and defines no rotation. Looking straight
    // down rules out world up, so the current up is tried next.
    for (Vector3 up : {Vector3(0, 1, 0), currentUp, Vector3(0, 0, 1)})
        if (glm::length(glm::cross(forward, up)) > 1e-4f) return glm::quatLookAtLH(forward, up);
    return IdentityRotation();
}

}  // namespace

void VirtualCamera::OnEnable() {
    // Enabling again takes a higher number, so the rig then wins ties on priority.
    enableOrder_ = ++lastEnableOrder;
}

bool VirtualCamera::IsLive() const {
    return FindLiveVirtualCamera(scene()) == this;
}

void VirtualCamera::LateUpdate() {
    float deltaTime = platform().time.deltaTime;
    Transform& t = transform();
    CameraState state{t.position(), t.rotation(), {0, 0, 0}};
    if (SceneObject* target = follow.Get())
        state.position = target->transform().position() + followOffset;
    RunExtensions(CameraStage::Body, state, deltaTime);
    // Aims from the position the body extensions left, not from where the rig stood before.
    if (SceneObject* aim = lookAt.Get()) {
        Vector3 direction = aim->transform().position() - state.position;
        if (glm::length(direction) > 1e-6f)
            state.orientation = LookRotation(direction, state.orientation * Vector3(0, 1, 0));
    }
    RunExtensions(CameraStage::Aim, state, deltaTime);
    // A rig that nothing moved keeps its local pose exactly (a round trip through its parent's
    // transform would not).
    if (state.position != t.position()) t.SetPosition(state.position);
    if (state.orientation != t.rotation()) t.SetRotation(state.orientation);
    // Waiting rigs stop here, so they draw no random numbers for a shake nobody sees.
    if (!IsLive()) return;
    Camera* camera = FindMainCamera(scene());
    if (!camera) return;
    state.positionCorrection = AdvanceNoise(deltaTime) + AdvanceImpulse(deltaTime);
    // Runs before the camera is written, so extensions can still change the shake.
    RunExtensions(CameraStage::Noise, state, deltaTime);
    Transform& view = camera->transform();
    view.SetPosition(state.position + state.positionCorrection);
    view.SetRotation(state.orientation);
}

void VirtualCamera::AddExtension(VirtualCameraExtension& extension) {
    extensions_.emplace_back(extension);
}

void VirtualCamera::RunExtensions(CameraStage stage, CameraState& state, float deltaTime) {
    std::erase_if(extensions_, [](const Ref<VirtualCameraExtension>& e) { return !e; });
    // Loops over a copy because a callback may add an extension, which could reallocate the list.
    // Each reference is looked up at its turn, in case an earlier callback destroyed its target.
    for (const Ref<VirtualCameraExtension>& ref : std::vector(extensions_))
        if (VirtualCameraExtension* extension = ref.Get();
            extension && extension->IsActiveAndEnabled())
            extension->PostPipelineStageCallback(*this, stage, state, deltaTime);
}

void VirtualCamera::AddImpulse(float amplitude, float duration) {
    impulseAmplitude_ = amplitude;
    impulseDuration_ = duration;
    impulseLeft_ = duration;
}

Vector3 VirtualCamera::AdvanceImpulse(float deltaTime) {
    if (impulseLeft_ <= 0 || impulseDuration_ <= 0) return {0, 0, 0};
    // Fades linearly: amplitude 0.3 with half the duration left gives 0.15. Taken before time is
    // subtracted, so the first frame gets full strength.
    float strength = impulseAmplitude_ * impulseLeft_ / impulseDuration_;
    impulseLeft_ -= deltaTime;
    Random& random = platform().random;
    // Separate statements fix the order of the draws; as constructor arguments their order would
    // be unspecified.
    float x = random.Range(-1.0f, 1.0f);
    float y = random.Range(-1.0f, 1.0f);
    float z = random.Range(-1.0f, 1.0f);
    return Vector3(x, y, z) * strength;
}

Vector3 VirtualCamera::AdvanceNoise(float deltaTime) {
    if (noiseAmplitude == 0) {
        noiseOffset_ = {0, 0, 0};
        return noiseOffset_;
    }
    Random& random = platform().random;
    auto draw = [&random] {
        float x = random.Range(-1.0f, 1.0f);
        float y = random.Range(-1.0f, 1.0f);
        float z = random.Range(-1.0f, 1.0f);
        return Vector3(x, y, z);
    };
    if (!noiseStarted_) {
        // Starts from rest, so turning the shake on does not jolt the view.
        noiseStarted_ = true;
        noiseFrom_ = {0, 0, 0};
        noiseTo_ = draw();
        noisePhase_ = 0;
    }
    // A negative frequency counts as 0. At 2 per second, a 0.1 s frame adds 0.2.
    noisePhase_ += deltaTime * std::max(0.0f, noiseFrequency);
    // A long stall skips ahead rather than drawing without end.
    constexpr int kMaxDrawsPerFrame = 8;
    for (int draws = 0; noisePhase_ >= 1; ++draws) {
        // With a phase of 10.5, eight draws leave 2.5; the rest is dropped and the drift restarts
        // at the seventh draw, heading for the eighth.
        if (draws == kMaxDrawsPerFrame) {
            noisePhase_ = 0;
            break;
        }
        noisePhase_ -= 1;
        noiseFrom_ = noiseTo_;
        noiseTo_ = draw();
    }
    // Eases in and out, so the drift slows to a stop at each target instead of turning sharply:
    // phase 0.25 gives about 0.16.
    float s = noisePhase_ * noisePhase_ * (3 - 2 * noisePhase_);
    noiseOffset_ = glm::mix(noiseFrom_, noiseTo_, s) * std::fabs(noiseAmplitude) * noiseScale;
    return noiseOffset_;
}

VirtualCamera* FindLiveVirtualCamera(const Scene& scene) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* rig : scene.EnabledComponents<VirtualCamera>()) {
        // With equal priorities, enable order 5 beats 3, whichever is visited first.
        if (!best || rig->priority > best->priority ||
            (rig->priority == best->priority && rig->enableOrder() > best->enableOrder()))
            best = rig;
    }
    return best;
}

void VirtualCamera::Register(Registry& registry) {
    registry.Register<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("noiseAmplitude", &VirtualCamera::noiseAmplitude)
        .Field("noiseScale", &VirtualCamera::noiseScale)
        .Field("noiseFrequency", &VirtualCamera::noiseFrequency);
}

}  // namespace engine
