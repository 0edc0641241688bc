// The sea: a water mesh of 10,000 vertices bent to the wave each frame and 100 floating
// bodies; and the mesh update alone against the same sums in a plain loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "BenchSupport.h"
#include "engine/scene/Scene.h"
#include "game/motion/WaterManager.h"

namespace {

// BM_SeaFrame times whole engine frames with floating crates, and BM_WaterMeshUpdate times just
// the water component's Update in a scene without crates. BM_WaterBareLoop does comparable sums on
// plain arrays as the baseline for the second. The first two share Sea, which writes and loads the
// scene and runs it for 60 frames before timing.
constexpr int kResolution = 100;  // vertices a side: 10,000 in all

nlohmann::json SeaScene(int floaters) {
    nlohmann::json objects = {
        {{"name", "Waves"}, {"components", {{{"type", "WaveManager"}}}}},
        {{"name", "Water"},
         {"components",
          {{{"type", "MeshFilter"}, {"size", {50, 50}}, {"resolution", kResolution}},
           {{"type", "MeshRenderer"}},
           {{"type", "WaterManager"}}}}}};
    // Crates stand in rows of ten, 4 apart, so 100 of them cover -20 to 16 in both x and z. Each
    // Floater names its own crate as the rigid body, so the path has to match the object's name.
    for (int i = 0; i < floaters; ++i) {
        std::string path = "/Crate" + std::to_string(i);
        objects.push_back({{"name", "Crate" + std::to_string(i)},
                           {"transform", bench::Position(static_cast<float>(i % 10) * 4 - 20, 1,
                                                         static_cast<float>(i / 10) * 4 - 20)},
                           {"components",
                            {{{"type", "Rigidbody"}, {"useGravity", false}},
                             {{"type", "BoxCollider"}},
                             {{"type", "Floater"}, {"rigidBody", path}}}}});
    }
    return {{"objects", objects}};
}

struct Sea {
    bench::HeadlessEngine headless;
    support::ScratchFolder folder{"arcade-bench-sea"};
    engine::Engine* engine = nullptr;

    explicit Sea(int floaters) {
        engine = &headless.Start();
        bench::WriteSingleSceneMode(folder.path(), SeaScene(floaters));
        engine->scenes.SetMode(engine::GameMode::Load(folder.path()));
        engine->scenes.LoadNow(0);
        for (int i = 0; i < 60; ++i) engine->Frame(bench::kFrameTime);  // afloat
    }
};

void BM_SeaFrame(benchmark::State& state) {
    Sea sea(static_cast<int>(state.range(0)));
    for (auto _ : state) sea.engine->Frame(bench::kFrameTime);
}
BENCHMARK(BM_SeaFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_WaterMeshUpdate(benchmark::State& state) {
    // No floaters are needed, as the loop calls Update directly and no physics runs in it.
    Sea sea(0);
    auto* water = sea.engine->activeScene()->FindObjectOfType<game::WaterManager>();
    for (auto _ : state) water->Update();
}
BENCHMARK(BM_WaterMeshUpdate)->Unit(benchmark::kMicrosecond);

// The same grid, heights and area-weighted normals on plain arrays.
void BM_WaterBareLoop(benchmark::State& state) {
    const int n = kResolution;
    std::vector<glm::vec3> vertices, normals(static_cast<size_t>(n * n));
    std::vector<unsigned> triangles;
    // Stored row by row, so the vertex at (row, column) has index row * n + column, which the
    // triangles below rely on.
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column)
            vertices.emplace_back(column * 0.5f, 0, row * 0.5f);
    for (int row = 0; row + 1 < n; ++row)
        for (int column = 0; column + 1 < n; ++column) {
            // Vertex b is one row on from a. The first cell has a = 0 and b = 100, giving
            // triangles 0, 100, 101 and 0, 101, 1. This winding makes the cross product below
            // point up.
            unsigned a = static_cast<unsigned>(row * n + column), b = a + static_cast<unsigned>(n);
            triangles.insert(triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    float offset = 0;
    for (auto _ : state) {
        offset += 0.01f;
        // Only y is rewritten and the wave depends on x, so the grid does not drift over many
        // iterations.
        for (glm::vec3& v : vertices) v.y = std::sin(v.x / 2 + offset);
        // Face normals are added up per vertex, so last iteration's sums must be cleared first.
        std::fill(normals.begin(), normals.end(), glm::vec3(0));
        for (size_t i = 0; i < triangles.size(); i += 3) {
            const glm::vec3 &p = vertices[triangles[i]], &q = vertices[triangles[i + 1]],
                            &r = vertices[triangles[i + 2]];
            // Left unnormalised on purpose of the weighting: its length is twice the triangle's
            // area, so larger faces count for more.
            glm::vec3 face = glm::cross(q - p, r - p);
            normals[triangles[i]] += face;
            normals[triangles[i + 1]] += face;
            normals[triangles[i + 2]] += face;
        }
        // Every vertex belongs to at least one triangle and each face has a positive y part, so no
        // sum has zero length.
        for (glm::vec3& normal : normals) normal = glm::normalize(normal);
        // Keeps the compiler from dropping the sums, whose results are not used otherwise.
        benchmark::DoNotOptimize(normals.data());
    }
}
BENCHMARK(BM_WaterBareLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
