#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/Gl.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
};

// The geometry of a renderer's shape at scale 1 (sizes as MeshRenderer describes them).
MeshData BuildMesh(const MeshRenderer& renderer);

// A mesh uploaded to the GPU: position at attribute 0, normal at 1.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    void Draw() const;

private:
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

// Each shape is built once; ring segments once per set of radii and angle.
class MeshCache {
public:
    const GpuMesh& For(const MeshRenderer& renderer);

private:
    std::map<std::tuple<MeshShape, float, float, float>, std::unique_ptr<GpuMesh>> meshes_;
};

}  // namespace engine
