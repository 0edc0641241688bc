#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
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
    // New contents, any size.
    void Upload(const MeshData& data);

private:
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

// Each shape is built once; ring segments once per set of radii and angle. An editable mesh
// is uploaded again when its version changed, and let go after a frame that did not draw it.
class MeshCache {
public:
    const GpuMesh& For(const MeshRenderer& renderer);
    const GpuMesh& For(const Mesh& mesh);
    // Ends a frame: the editable meshes it did not draw are freed.
    void EndFrame();

private:
    struct Editable {
        std::unique_ptr<GpuMesh> gpu;
        unsigned long long version = 0;
        bool drawn = false;
    };
    std::map<std::tuple<MeshShape, float, float, float>, std::unique_ptr<GpuMesh>> meshes_;
    std::map<unsigned long long, Editable> editable_;
};

}  // namespace engine
