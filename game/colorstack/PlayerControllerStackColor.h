#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The colour-stack runner: waits for the first touch, then runs forward, follows the pointer
// sideways while the screen is held and stacks every pickup it touches at its stack point.
class PlayerControllerStackColor : public engine::Component {
public:
    engine::Color myColor;
    std::vector<engine::Ref<engine::MeshRenderer>> myRends;
    bool isPlaying = false;
    float forwardSpeed = 0;
    engine::Ref<engine::Rigidbody> myRB;
    float sideLerpSpeed = 0;
    engine::Ref<engine::SceneObject> parentPickup;
    engine::Ref<engine::SceneObject> stackPosition;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void SetColor(engine::Color colorIn);
    void MoveForward();
    void MoveSideways();

private:
    void Stack(engine::SceneObject& pickup, engine::Collider& volume);
};

}  // namespace game
