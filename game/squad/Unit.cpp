/*
 * Runs one unit as a state machine around `state`, `targetOfAttack` and the nav agent. Commands
 * and the hostile search set a goal, Update checks whether it has been reached, and
 * EngageOnArrival turns a finished approach into StartAttacking. The DealAttack sequence then
 * strikes across frames, and its blows reach the other unit's SufferAttack and, at zero health,
 * Die. Awake has to run first because it fetches the agent and animator the rest relies on.
 */
#include "game/squad/Unit.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/reflect/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/script/TimedSequence.h"
#include "game/squad/Ragdoll.h"

namespace game {

namespace {

// Keeps the count of a unit's running attack routines; the unit may be gone before the routine.
struct RoutineCount {
    engine::Ref<Unit> unit;
    // Refers to a member of the unit itself, so it may be touched only while `unit` still holds.
    int& count;
    RoutineCount(Unit& u, int& c) : unit(u), count(c) { ++count; }
    // Runs however the routine ends, by break, co_return or destruction while it waits, so the
    // count cannot stay raised on a living unit.
    ~RoutineCount() {
        if (unit) --count;
    }
};

}  // namespace

void Unit::Register(engine::Registry& registry) {
    registry.Register<Unit>("Unit")
        .Field("state", &Unit::state)
        .Field("template", &Unit::unitTemplate)
        .State("navAgent", &Unit::navAgent)
        .State("animator", &Unit::animator)
        .Field("selectionCircle", &Unit::selectionCircle)
        .State("targetOfAttack", &Unit::targetOfAttack)
        .State("hostiles", &Unit::hostiles)
        .State("lastGuardCheckTime", &Unit::lastGuardCheckTime)
        .State("guardCheckInterval", &Unit::guardCheckInterval)
        .State("isReady", &Unit::isReady)
        .Listeners("OnDie", &Unit::OnDie)
        .Field("followPlayer", &Unit::followPlayer)
        .Field("prepareLevelEnding", &Unit::prepareLevelEnding)
        .Field("waypoints", &Unit::waypoints)
        .State("m_CurrentWaypointIndex", &Unit::m_CurrentWaypointIndex)
        .State("died", &Unit::died)
        .Method("Die", &Unit::Die)
        .Method("Guard", &Unit::Guard)
        .Method("SetSelected", &Unit::SetSelected);
}

void Unit::Awake() {
    navAgent = GetComponent<engine::NavMeshAgent>();
    animator = GetComponent<engine::Animator>();
    float speed = navAgent->speed;
    // Varies the speed by up to 15 percent either way: 4 becomes something from 3.4 to 4.6.
    navAgent->speed = speed + engine().random.Range(-0.15f * speed, 0.15f * speed);
}

void Unit::Start() {
    UnitTemplate& own = gameObject().AddComponent<UnitTemplate>();
    // Copied before the reference is switched, while it still points at the shared numbers.
    // SufferAttack subtracts from `health`, so without a copy one unit's wounds would hurt every
    // unit of its kind.
    own.CopyFrom(*unitTemplate);
    unitTemplate = own;
    // Without a waypoint there is no patrol to start: the unit stays where it is.
    if (waypoints.empty())
        Log("Unit " + gameObject().Path() + " has no waypoints; it stays idle");
    else
        navAgent->SetDestination(waypoints.front());
    // The living posture; Die passes the opposite values.
    SetRigidbodyState(true);
    SetColliderState(false);
}

void Unit::Update() {
    float stopping = navAgent->stoppingDistance;
    if (prepareLevelEnding) {
        // Arrival is taken generously here: with a stopping distance of 0.5 the ending plays once
        // less than 1.5 remains. Until then the return below keeps the unit from searching,
        // attacking or patrolling.
        if (navAgent->remainingDistance() < stopping + 1) {
            targetOfAttack = nullptr;
            isReady = false;
            Halt();
            animator->SetBool("isWalking", false);
            animator->SetTrigger("Chicken");
            prepareLevelEnding = false;
        }
        return;
    }
    LookForHostiles();
    EngageOnArrival();
    // After the attacker's checks, so reaching a target is seen before the patrol moves on.
    if (navAgent->remainingDistance() < stopping) Patrol();
}

void Unit::Patrol() {
    if (waypoints.empty()) return;
    // Wraps round: with 3 waypoints, index 2 is followed by (2 + 1) % 3 = 0. The check above keeps
    // the divisor from being zero.
    m_CurrentWaypointIndex = (m_CurrentWaypointIndex + 1) % static_cast<int>(waypoints.size());
    navAgent->SetDestination(waypoints[static_cast<size_t>(m_CurrentWaypointIndex)]);
}

// A guard looks round every guardCheckInterval seconds and goes for the nearest enemy in reach.
void Unit::LookForHostiles() {
    if (state != UnitState::Guarding && state != UnitState::MovingToSpotGuard) return;
    auto now = static_cast<float>(engine().time.time);
    if (now - lastGuardCheckTime < guardCheckInterval) return;
    // Stamped whether or not an enemy is found, so a search that finds nobody also waits out the
    // interval. With an interval of 1 and a check at 4.0, 4.6 is too early and 5.1 searches again.
    lastGuardCheckTime = now;
    if (Unit* hostile = GetNearestHostileUnit()) MoveToAttack(hostile);
}

// An attacker that has reached its target starts striking; one whose target died guards.
void Unit::EngageOnArrival() {
    // A routine sleeping between blows still counts as running, and starting a second beside it
    // would double the blows.
    if (state != UnitState::MovingToTarget || attackRoutines_ > 0) return;
    if (IsDeadOrNull(targetOfAttack.Get())) {
        Guard();
        return;
    }
    // In reach, the unit strikes. Out of reach, it sets a new course only once the old path is
    // finished; a path still being worked out is not taken for an arrival.
    float distance = glm::distance(targetOfAttack->transform().position(), transform().position());
    if (distance <= unitTemplate->engageDistance)
        StartAttacking();
    else if (!navAgent->pathPending() &&
             navAgent->remainingDistance() <= navAgent->stoppingDistance)
        MoveToAttack(targetOfAttack.Get());  // where it was is reached, but it has moved on
}

// Takes its own copy of the command, so the platoon can rewrite the destination for the next
// member.
void Unit::ExecuteCommand(AICommand c) {
    if (state == UnitState::Dead) return;
    switch (c.commandType) {
        case AICommand::CommandType::GoToAndIdle:
            GoToAndIdle(c.destination);
            break;
        case AICommand::CommandType::GoToAndGuard:
            GoToAndGuard(c.destination);
            break;
        case AICommand::CommandType::AttackTarget:
            MoveToAttack(c.target.Get());
            break;
        case AICommand::CommandType::Stop:
            Stop();
            break;
        case AICommand::CommandType::Die:
            Die();
            break;
    }
}

void Unit::Resume(const engine::Vector3& destination) {
    // Lifts the stop that Halt or StartAttacking left on the agent.
    navAgent->isStopped = false;
    navAgent->SetDestination(destination);
}

void Unit::Halt() {
    navAgent->isStopped = true;
    navAgent->SetVelocity({0, 0, 0});
}

void Unit::GoToAndIdle(const engine::Vector3& position) {
    isReady = false;
    state = UnitState::MovingToSpotIdle;
    targetOfAttack = nullptr;
    Resume(position);
    // Makes Update wait for the arrival and then play the ending.
    prepareLevelEnding = true;
    Log("GoToAndIdle called from Timeline");
}

void Unit::GoToAndGuard(const engine::Vector3& position) {
    isReady = false;
    state = UnitState::MovingToSpotGuard;
    // Clearing the target is also how a new order ends a running attack: DealAttack finds it empty
    // when it next wakes.
    targetOfAttack = nullptr;
    Resume(position);
}

void Unit::Stop() {
    isReady = false;
    state = UnitState::Idle;
    targetOfAttack = nullptr;
    Halt();
}

void Unit::Guard() {
    isReady = false;
    state = UnitState::Guarding;
    targetOfAttack = nullptr;
    Halt();
}

void Unit::MoveToAttack(Unit* target) {
    isReady = false;
    if (IsDeadOrNull(target)) {
        Guard();
        return;
    }
    state = UnitState::MovingToTarget;
    targetOfAttack = target;
    // Only the target's position at this moment; EngageOnArrival calls again if the target has
    // moved on by the time the unit gets there.
    Resume(target->transform().position());
}

void Unit::StartAttacking() {
    isReady = false;
    if (IsDeadOrNull(targetOfAttack.Get())) {
        Guard();
        return;
    }
    state = UnitState::Attacking;
    navAgent->isStopped = true;
    StartSequence(DealAttack());
}

// Strikes first and waits afterwards. An attack speed of 2 gives 1 / 2 = 0.5 seconds between
// blows, and a power of 2 fells a unit of health 10 with the fifth.
engine::TimedSequence Unit::DealAttack() {
    RoutineCount running(*this, attackRoutines_);
    while (targetOfAttack) {
        animator->SetTrigger("DoAttack");
        targetOfAttack->SufferAttack(unitTemplate->attackPower);
        co_await engine::Seconds{1.0 / unitTemplate->attackSpeed};
        // Everything may have changed during the wait, so target and attacker are both checked
        // again before the next blow.
        if (IsDeadOrNull(targetOfAttack.Get())) {
            animator->SetTrigger("InterruptAttack");
            break;
        }
        if (state == UnitState::Dead) co_return;
        if (glm::distance(targetOfAttack->transform().position(), transform().position()) >
            unitTemplate->engageDistance)
            MoveToAttack(targetOfAttack.Get());
    }
    // Only an attack that is still the current state falls back to guarding; a death or a new
    // order given during the wait keeps its own state.
    if (state == UnitState::Attacking) Guard();
}

void Unit::SufferAttack(int damage) {
    // Several attackers may hit the same unit; blows after the fatal one stop here, so they do not
    // call Die again.
    if (state == UnitState::Dead) return;
    unitTemplate->health -= damage;
    if (unitTemplate->health <= 0) {
        unitTemplate->health = 0;
        Die();
    }
}

bool Unit::IsDeadOrNull(const Unit* u) {
    return !u || !u->IsAlive() || u->state == UnitState::Dead;
}

Unit* Unit::GetNearestHostileUnit() {
    std::string enemyTag = engine::EnumName(unitTemplate->GetOtherFaction());
    hostiles.clear();
    for (engine::SceneObject* object : scene().FindAllWithTag(enemyTag))
        hostiles.emplace_back(object->GetComponent<Unit>());
    Unit* nearest = nullptr;
    // Also an upper limit: an enemy 1000 or more away is not chosen, whatever `guardDistance`
    // says. With a guard distance of 5 and enemies at 7, 4 and 3, the one at 3 wins.
    float best = 1000;
    for (const engine::Ref<Unit>& hostile : hostiles) {
        if (IsDeadOrNull(hostile.Get())) continue;
        float distance = glm::distance(transform().position(), hostile->transform().position());
        if (distance < best && distance <= unitTemplate->guardDistance) {
            nearest = hostile.Get();
            best = distance;
        }
    }
    return nearest;
}

void Unit::Die() {
    state = UnitState::Dead;
    animator->SetEnabled(false);
    navAgent->isStopped = true;
    // Must be set before SetColliderState, which passes it on to decide whether the "PointOfView"
    // collider goes off.
    died = true;
    SetRigidbodyState(false);
    SetColliderState(true);
    // Comes after the limbs have been made simulated, since a kinematic body does not respond to
    // forces.
    Explode();
    // Raised last, so listeners find the unit already dead and in its ragdoll posture.
    OnDie.Raise(this);
}

void Unit::SetRigidbodyState(bool state_) {
    // The `game::` is needed: inside the class the bare name finds this member and hides the free
    // function.
    game::SetRigidbodyState(gameObject(), state_);
}

void Unit::SetColliderState(bool state_) {
    game::SetColliderState(gameObject(), state_, died);
}

void Unit::Explode() {
    game::Explode(gameObject(), 50, 10);
}

void Unit::SetSelected(bool selected) {
    // Changes only the opacity, so an unselected unit keeps a faint circle in the same colour.
    selectionCircle->color.a = selected ? 1.0f : 0.3f;
}

}  // namespace game
