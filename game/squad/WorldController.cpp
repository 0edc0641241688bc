/*
 * Places blocks in the scene, either singly with effects or as a whole grid. GenerateBlocks starts
 * BuildUnit as a sequence, which puts one block at the given point and sets off its feedback.
 * BuildBlocksRandom only returns a grid sequence, which its caller has to start. Start publishes
 * the controller through the static `instance`.
 */
#include "game/squad/WorldController.h"

#include <fmt/format.h>

#include "engine/camera/ImpulseSource.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/script/TimedSequence.h"
#include "engine/tween/Tweens.h"
#include "game/flow/FXManager.h"
#include "game/squad/BlockGrid.h"

namespace game {

void WorldController::Register(engine::Registry& registry) {
    registry.Register<WorldController>("WorldController")
        .Field("block", &WorldController::block)
        .Field("depth", &WorldController::depth)
        .Field("height", &WorldController::height)
        .Field("width", &WorldController::width)
        .Field("offset", &WorldController::offset)
        .Field("emissionColor", &WorldController::emissionColor)
        .StaticState("instance", &WorldController::instance);
}

void WorldController::Start() {
    // If several controllers start, the last one is kept.
    instance = *this;
}

void WorldController::GenerateBlocks(float x, float y, float z) {
    StartSequence(BuildUnit(x, y, z));
}

engine::TimedSequence WorldController::BuildUnit(float ox, float oy, float oz) {
    engine::SceneObject& copy =
        scene().Instantiate(block, {ox, oy, oz}, engine::QuaternionFromEuler({0, 45, 0}));
    // The `g` format drops trailing zeros, so a block at 1.5, 0, 2 is named "V_1.5_0_2".
    copy.name =
        BlockName(fmt::format("{:g}", ox), fmt::format("{:g}", oy), fmt::format("{:g}", oz));
    // The camera bump is optional: a controller without an impulse source skips it.
    if (auto* impulse = GetComponent<engine::ImpulseSource>()) impulse->GenerateImpulse();
    engine::Tweens::ShakeScale(copy, 0.5f, 0.2f, 10, 90, true);
    FXManager::instance->HandleTriggerFeedbackParticlesByOrder(1);
    // Block and effects are all done before this wait, which also makes the method a coroutine.
    co_await engine::NextFrame{};
}

engine::TimedSequence WorldController::BuildBlocksRandom(float ox, float oy, float oz) {
    engine::Vector3 origin(ox, oy, oz);
    // The origin is fixed when the method is called and does not follow the controller. At the
    // default height of 2 both layers are top layers, so each block has an even chance of being
    // left out.
    return BuildBlockGrid(
        scene(), block, [origin] { return origin; }, width, height, depth, true);
}

}  // namespace game
