#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/reflect/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/script/Event.h"
#include "game/squad/AICommand.h"
#include "game/squad/UnitTemplate.h"

namespace engine {
class Animator;
class NavMeshAgent;
class SpriteRenderer;
class TimedSequence;
}  // namespace engine

namespace game {

// A walking character of the squad battle: patrols its waypoints, obeys the commands its
// platoon forwards, fights other units and dies into a ragdoll. Its limbs are child objects
// with rigid bodies and colliders of their own, carried by the animation while it lives.
class Unit : public engine::Component {
public:
    enum class UnitState {
        Idle,
        Guarding,
        Attacking,
        MovingToTarget,
        MovingToSpotIdle,
        MovingToSpotGuard,
        Dead
    };

    static void Register(engine::Registry& registry);

    UnitState state = UnitState::Idle;
    // "template" in scene files; the shared one until the first frame, then the unit's own copy.
    engine::Ref<UnitTemplate> unitTemplate;
    engine::Ref<engine::NavMeshAgent> navAgent;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> selectionCircle;
    engine::Ref<Unit> targetOfAttack;
    std::vector<engine::Ref<Unit>> hostiles;
    float lastGuardCheckTime = 0;
    float guardCheckInterval = 1;
    bool isReady = false;
    engine::Event<Unit*> OnDie;
    bool followPlayer = false;
    bool prepareLevelEnding = false;
    std::vector<engine::Vector3> waypoints;
    int m_CurrentWaypointIndex = 0;
    bool died = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ExecuteCommand(AICommand c);
    void Die();
    void Guard();
    void SetSelected(bool selected);

    // The unit's own steps, and what units do to each other.
    void SufferAttack(int damage);
    static bool IsDeadOrNull(const Unit* u);
    Unit* GetNearestHostileUnit();
    void GoToAndIdle(const engine::Vector3& position);
    void GoToAndGuard(const engine::Vector3& position);
    void Stop();
    void MoveToAttack(Unit* target);
    void StartAttacking();
    engine::TimedSequence DealAttack();
    void Explode();
    void SetRigidbodyState(bool state);
    void SetColliderState(bool state);

private:
    void Patrol();
    void LookForHostiles();
    void EngageOnArrival();
    void Resume(const engine::Vector3& destination);
    void Halt();

    int attackRoutines_ = 0;  // DealAttack sequences still running
};

}  // namespace game

template <>
struct engine::EnumNames<game::Unit::UnitState> {
    static constexpr std::array names = {
        "Idle", "Guarding", "Attacking", "MovingToTarget", "MovingToSpotIdle", "MovingToSpotGuard",
        "Dead"};
};
