#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

// A component that takes part in the inverse-kinematics pass of the arm on its object: it
// sets the Animator's goal there (the platform's per-frame IK callback).
class IKPassListener {
public:
    virtual void OnAnimatorIK(int layerIndex) = 0;

protected:
    ~IKPassListener() = default;
};

// The right arm's inverse-kinematics pass, once per frame after the updates. First every
// active IKPassListener on its object gets OnAnimatorIK(0); then a two-bone solve turns
// `upperArm` (at the shoulder) and `forearm` (at the elbow) so that `hand` reaches the
// Animator's right-hand goal: the elbow bends in the plane the arm already bends in (straight
// arms bend towards their object's forward), a goal out of reach gets the arm pointing at it.
// The result is blended from the arm's pose by the goal's weight; the pose is how the bones
// stood before the first frame.
class ArmIK : public Component {
public:
    static void Register(Registry& registry);

    Ref<SceneObject> upperArm;
    Ref<SceneObject> forearm;
    Ref<SceneObject> hand;

    void Start() override;
    void LateUpdate() override;

private:
    void CallListeners();
    void Solve(const Vector3& goal, float weight);

    Quaternion restUpperArm_{1, 0, 0, 0}, restForearm_{1, 0, 0, 0};
};

}  // namespace engine
