#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class VirtualCamera;

// The steps a rig takes each frame to find its pose: place itself (body), turn (aim), shake
// (noise, only while it drives the main camera).
enum class CameraStage { Body, Aim, Noise };

// The pose a rig is working out this frame. The rig takes `position` and `orientation`; the
// main camera also gets `positionCorrection` (the shake) on top.
struct CameraState {
    Vector3 position{0, 0, 0};
    Quaternion orientation{1, 0, 0, 0};
    Vector3 positionCorrection{0, 0, 0};
};

// Changes what the rig on its own object works out: the rig calls it after each of its stages.
class VirtualCameraExtension : public Component {
public:
    // Joins the rig on its object, so a subclass that has its own creation step calls this too.
    void Awake() override;

    virtual void PostPipelineStageCallback(VirtualCamera& rig, CameraStage stage,
                                           CameraState& state, float deltaTime) = 0;
};

}  // namespace engine
