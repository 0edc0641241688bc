/*
 * Update copies the mesh's vertices, sets each y from the shared WaveManager and hands the list
 * back, so WaveManager::instance must be set before the first frame.
 */
#include "game/motion/WaterManager.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/motion/WaveManager.h"

namespace game {

void WaterManager::Register(engine::Registry& registry) {
    registry.Register<WaterManager>("WaterManager").State("meshFilter", &WaterManager::meshFilter);
}

void WaterManager::Awake() {
    meshFilter = GetComponent<engine::MeshFilter>();
}

void WaterManager::Update() {
    engine::Mesh& mesh = meshFilter->mesh();
    const WaveManager& wave = *WaveManager::instance;
    float objectX = transform().position().x;
    std::vector<engine::Vector3> vertices = mesh.vertices();
    for (engine::Vector3& vertex : vertices) vertex.y = wave.GetWaveHeight(objectX + vertex.x);
    mesh.SetVertices(std::move(vertices));
    // The heights have just changed, so normals kept from the last frame would no longer match the
    // surface.
    mesh.RecalculateNormals();
}

}  // namespace game
