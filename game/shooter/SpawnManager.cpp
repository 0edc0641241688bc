/*
 * Places all its enemies in one go at the start, at random points of one shared height. It keeps
 * no hold on the copies afterwards.
 */
#include "game/shooter/SpawnManager.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace game {

namespace {

constexpr int kEnemies = 20;
constexpr float kSpawnHeight = 0.64f;

}  // namespace

void SpawnManager::Register(engine::Registry& registry) {
    registry.Register<SpawnManager>("SpawnManager")
        .Field("enemyTemplate", &SpawnManager::enemyTemplate)
        .State("spawnRangeX", &SpawnManager::spawnRangeX)
        .State("spawnRangeZ", &SpawnManager::spawnRangeZ);
}

// Scene coordinates, wherever the spawner stands; x is drawn before z for each enemy.
void SpawnManager::Start() {
    engine::Random& random = engine().random;
    for (int i = 0; i < kEnemies; ++i) {
        // Separate locals fix the order of the draws; as arguments of one function call, C++ would
        // leave it unspecified.
        float x = random.Range(-spawnRangeX, spawnRangeX);
        float z = random.Range(-spawnRangeZ, spawnRangeZ);
        scene().Instantiate(enemyTemplate, engine::Vector3(x, kSpawnHeight, z));
    }
}

}  // namespace game
