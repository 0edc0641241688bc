#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// Geometry that code may change: vertex positions in the object's own frame, a normal per
// vertex, triangles as index triples. The drawing uploads it again only after a change.
class Mesh {
public:
    Mesh();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    // Normals stay as they were until RecalculateNormals (a new vertex count resets them to +y).
    void SetVertices(std::vector<Vector3> vertices);
    void SetTriangles(std::vector<std::uint32_t> triangles);
    // Each vertex's normal: the sum of the normals of the triangles that use it, weighted by
    // their areas, normalised.
    void RecalculateNormals();

    // Unique to this mesh for the life of the process, and bumped by each change.
    unsigned long long id() const { return id_; }
    unsigned long long version() const { return version_; }

private:
    unsigned long long id_;
    unsigned long long version_ = 0;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<std::uint32_t> triangles_;
};

}  // namespace engine
