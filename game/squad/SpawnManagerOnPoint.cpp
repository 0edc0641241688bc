/*
 * Starts a block grid at the spawner's position as soon as the component starts. Awake works out
 * the range values from that position, and Start runs the fixed build. Both build methods only
 * choose an origin and the thinning, and leave the work to BuildBlockGrid.
 */
#include "game/squad/SpawnManagerOnPoint.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/TimedSequence.h"
#include "game/squad/BlockGrid.h"

namespace game {

void SpawnManagerOnPoint::Register(engine::Registry& registry) {
    registry.Register<SpawnManagerOnPoint>("SpawnManagerOnPoint")
        .Field("block", &SpawnManagerOnPoint::block)
        .State("spawnRangeX", &SpawnManagerOnPoint::spawnRangeX)
        .State("spawnRangeZ", &SpawnManagerOnPoint::spawnRangeZ)
        .State("spawnRangeY", &SpawnManagerOnPoint::spawnRangeY)
        .Field("rangeX", &SpawnManagerOnPoint::rangeX)
        .Field("rangeY", &SpawnManagerOnPoint::rangeY)
        .Field("rangeZ", &SpawnManagerOnPoint::rangeZ)
        .Field("spawnCount", &SpawnManagerOnPoint::spawnCount)
        .Field("depth", &SpawnManagerOnPoint::depth)
        .Field("height", &SpawnManagerOnPoint::height)
        .Field("width", &SpawnManagerOnPoint::width)
        .Field("offset", &SpawnManagerOnPoint::offset);
}

void SpawnManagerOnPoint::Awake() {
    // Replaces the defaults of the three spawn ranges with world coordinates: a spawner at x = 5
    // with `rangeX` 3 gets 8.
    engine::Vector3 own = transform().position();
    spawnRangeX = own.x + rangeX;
    spawnRangeZ = own.z + rangeZ;
    spawnRangeY = own.y + rangeY;
}

void SpawnManagerOnPoint::Start() {
    StartSequence(BuildBlocksFixed(offset.x, offset.y, offset.z));
}

engine::TimedSequence SpawnManagerOnPoint::BuildBlocksFixed(float, float, float) {
    engine::Transform* own = &transform();
    // The origin is read through the transform for every block, so a spawner that moves during the
    // build takes the later blocks with it. The transform must outlive the sequence. The default 2
    // x 2 x 2 grid takes four rows of two.
    return BuildBlockGrid(
        scene(), block, [own] { return own->position(); }, width, height, depth, false);
}

engine::TimedSequence SpawnManagerOnPoint::BuildBlocksRandom(float ox, float oy, float oz) {
    engine::Transform* own = &transform();
    engine::Vector3 shift(ox, oy, oz);
    // `shift` is captured by value because the function asking for the origin is called after this
    // method has returned.
    return BuildBlockGrid(
        scene(), block, [own, shift] { return shift + own->position(); }, width, height, depth,
        true);
}

}  // namespace game
