/*
 * Stores editable geometry and raises the version on each change, so a user of the mesh can
 * compare id and version to see whether its copy is stale.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {
// Ids start at 1, so 0 never names a mesh.
unsigned long long NextMeshId() {
    static unsigned long long counter = 0;
    return ++counter;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // Keeps one normal per vertex, which RecalculateNormals relies on when it writes by index.
    if (vertices.size() != vertices_.size()) normals_.assign(vertices.size(), Vector3(0, 1, 0));
    vertices_ = std::move(vertices);
    ++version_;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    triangles_ = std::move(triangles);
    ++version_;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size(), Vector3(0));
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        std::uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Triangles may be older than a shortened vertex list, so those pointing past its end are
        // skipped.
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        // Clockwise seen from the front, as the engine's left-handed frame has it.
        Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (size_t i = 0; i < sums.size(); ++i) {
        float length = glm::length(sums[i]);
        // A vertex that no triangle uses has a zero sum, which cannot be normalised.
        normals_[i] = length > 0 ? sums[i] / length : Vector3(0, 1, 0);
    }
    ++version_;
}

}  // namespace engine
