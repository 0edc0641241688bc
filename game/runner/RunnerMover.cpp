/*
 * Moves the runner each frame from keys, axis and pointer drag. Update gathers the sideways shift
 * first, then checks the Player's flags and the time step, and only then writes the position.
 * Start must run first, because the track limits are measured from the x it stores.
 */
#include "game/runner/RunnerMover.h"

#include <algorithm>
#include <optional>

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/Player.h"

namespace game {

void RunnerMover::Register(engine::Registry& registry) {
    registry.Register<RunnerMover>("RunnerMover")
        .Field("playerSpeed", &RunnerMover::playerSpeed)
        .Field("turnSpeed", &RunnerMover::turnSpeed)
        .Field("dragScale", &RunnerMover::dragScale)
        .Field("trackHalfWidth", &RunnerMover::trackHalfWidth)
        .State("startX", &RunnerMover::startX_)
        .State("dragging", &RunnerMover::dragging_);
}

void RunnerMover::Start() {
    startX_ = transform().position().x;
}

bool RunnerMover::ShouldRun() const {
    const Player* player = Player::instance.Get();
    return player && player->levelStarted && !player->levelFailed && !player->playerWin &&
           !player->levelFinished;
}

float RunnerMover::SidewaysInput(float deltaTime) {
    const engine::Input& input = engine().input;
    float keys = 0;
    if (input.GetKey("Left") || input.GetKey("A")) keys -= 1;
    if (input.GetKey("Right") || input.GetKey("D")) keys += 1;
    // A held key and the axis can add up to 2, so the sum is cut back to full speed.
    keys = std::clamp(keys + input.GetAxis("Horizontal"), -1.0f, 1.0f);
    float shift = keys * turnSpeed * deltaTime;

    // One finger or the left mouse button drags; the first touch wins.
    std::optional<engine::Vector2> pointer = input.PrimaryPointer();
    // A drag needs a previous position, so the first frame of a press adds nothing. Later, 50
    // pixels at 0.02 shift by 1 unit, with no deltaTime because it is already a distance.
    if (pointer && dragging_) shift += (pointer->x - lastPointer_.x) * dragScale;
    dragging_ = pointer.has_value();
    if (pointer) lastPointer_ = *pointer;
    return shift;
}

void RunnerMover::Update() {
    float deltaTime = engine().time.deltaTime;
    // Read even while the runner stands still, so lastPointer_ keeps up; otherwise the movement
    // made meanwhile would arrive as one jump.
    float shift = SidewaysInput(deltaTime);
    if (!ShouldRun() || deltaTime <= 0) return;
    engine::Vector3 position = transform().position();
    position.z += playerSpeed * deltaTime;
    position.x = std::clamp(position.x + shift, startX_ - trackHalfWidth, startX_ + trackHalfWidth);
    transform().SetPosition(position);
}

}  // namespace game
