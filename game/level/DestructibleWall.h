#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/script/Event.h"

namespace game {

// A wall (or a tree) that the runner's saw wears down step by step; with its hit points gone it
// gives way to its broken version and reports its mission: 4 for a tree, 1 for a wall.
class DestructibleWall : public engine::Component {
public:
    engine::Event<> OnDestructProgress;
    engine::TemplateRef pfWallBroken;
    float damageAmount = 100;
    float totalHp = 0;
    // One pool for every wall of the process, never refilled: once one wall has broken, the
    // others give way at the first touch of the saw.
    static inline float remainingHp = 400;
    bool zeroHp = false;
    static inline int walltasksInMission = 4;

    static void Register(engine::Registry& registry);

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    void Grind(const engine::SceneObject& saw);
    void Break(const engine::SceneObject& saw);
};

}  // namespace game
