/*
 * Registers a flat grid component and builds its mesh on demand. The first call of mesh() lays out
 * the vertices from `size` and `resolution`, and later calls return that same mesh, so changing
 * either field afterwards does not reshape it. Scene files with too small a resolution are refused
 * by the registered check.
 */
#include "engine/render/MeshFilter.h"

#include <algorithm>

#include "engine/reflect/Registry.h"

namespace engine {

void MeshFilter::Register(Registry& registry) {
    registry.Register<MeshFilter>("MeshFilter")
        .Field("size", &MeshFilter::size)
        .Field("resolution", &MeshFilter::resolution)
        .CustomState("mesh", "mesh (vertex count and vertices; null until built)",
                     [](const MeshFilter& filter) {
                         const Mesh* mesh = filter.builtMesh();
                         if (!mesh) return json(nullptr);
                         return json{{"vertexCount", mesh->vertices().size()},
                                     {"vertices",
                                      FieldCodec<std::vector<Vector3>>::Write(mesh->vertices())}};
                     })
        .Check([](const MeshFilter& filter, LoadContext& context) {
            if (filter.resolution >= 2) return;
            context.field = "resolution";
            context.Fail("a grid needs at least 2 vertices a side");
        });
}

Mesh& MeshFilter::mesh() {
    if (mesh_) return *mesh_;
    mesh_.emplace();
    // The registered check covers components read from scenes; the clamp also covers values set in
    // code, and keeps n - 1 from being zero below.
    int n = std::max(resolution, 2);
    std::vector<Vector3> vertices;
    vertices.reserve(static_cast<size_t>(n * n));
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            // Centres the grid on the object: with n = 3 and size.x = 10 the columns stand at x =
            // -5, 0 and 5. The second size runs along z.
            float u = static_cast<float>(column) / static_cast<float>(n - 1) - 0.5f;
            float v = static_cast<float>(row) / static_cast<float>(n - 1) - 0.5f;
            vertices.emplace_back(u * size.x, 0, v * size.y);
        }
    }
    std::vector<std::uint32_t> triangles;
    auto at = [n](int row, int column) { return static_cast<std::uint32_t>(row * n + column); };
    for (int row = 0; row + 1 < n; ++row) {
        for (int column = 0; column + 1 < n; ++column) {
            std::uint32_t a = at(row, column), b = at(row + 1, column), c = at(row + 1, column + 1),
                          d = at(row, column + 1);
            // Both triangles of a cell turn the same way, facing +y for positive sizes. With n = 2
            // they are 0, 2, 3 and 0, 3, 1.
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
    }
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetTriangles(std::move(triangles));
    // Comes last because it needs both the vertices and the triangles.
    mesh_->RecalculateNormals();
    return *mesh_;
}

}  // namespace engine
