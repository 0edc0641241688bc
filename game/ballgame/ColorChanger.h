#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/script/Event.h"
#include "engine/script/TimedSequence.h"
#include "game/flow/GameManager.h"

namespace game {

// Sits on a ball: a sound at every solid contact, and the two reactions of the ball-and-rings
// mode, painting a struck segment and failing the level on the last heart.
class ColorChanger : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    // Not read by the game; kept as the scene files know the class.
    engine::Ref<engine::MeshRenderer> newMaterialRef;
    engine::Event<> OnFloorTrigger;
    GameManager::MissionType missionType = GameManager::MissionType::MISSION0;
    float splashTimeInterval = 0.1f;
    int rand = 0;

    void OnCollisionEnter(const engine::Collision& collision) override;
    // Paints the segment after a moment, then removes this ball.
    engine::TimedSequence ChangeColor(engine::Ref<engine::SceneObject> g);
    // Fails the level when exactly one heart is saved; `g` is not used.
    void HeartsFun(engine::Ref<engine::SceneObject> g);
};

}  // namespace game
