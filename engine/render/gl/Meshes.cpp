/*
 * Builds vertex and index lists for the built-in shapes and keeps them, and editable meshes, in
 * GPU buffers. A request to the cache looks for an existing buffer set, builds or refreshes it if
 * needed, and returns it for drawing. Built-in shapes are keyed by their parameters and stay in
 * the cache; editable ones are keyed by id, uploaded again when their version changes, and dropped
 * by EndFrame if nobody asked for them during the frame. EndFrame therefore belongs after all of a
 * frame's requests.
 */
#include "engine/render/gl/Meshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kSlices = 32;

// Corners go round the quad, and the triangles are 0, 1, 2 and 0, 2, 3 counted from base. Each
// quad gets its own four vertices, which keeps edges hard. The normal is stored as given, not
// worked out from the corner order.
void AddQuad(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
             const Vector3& normal) {
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Vector3& p : {a, b, c, d}) mesh.vertices.push_back({p, normal});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Cube() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            // For axis 0 and sign 1, n is {1, 0, 0}, u is {0, 0.5, 0} and v is {0, 0, 0.5}, so the
            // face lies at x 0.5 and spans -0.5 to 0.5 in y and z.
            Vector3 n(0), u(0), v(0);
            n[axis] = sign;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            Vector3 c = n * 0.5f;
            AddQuad(mesh, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return mesh;
}

// A point of a profile turned about the y axis: distance from the axis, height, and the
// normal's outward and upward parts.
struct ProfilePoint {
    float radius, y, normalOut, normalUp;
};

// Surfaces of revolution; a repeated profile point with a new normal makes a hard edge.
MeshData Lathe(const std::vector<ProfilePoint>& profile) {
    MeshData mesh;
    for (const ProfilePoint& p : profile) {
        // The last vertex repeats the first one's place to close the circle, so a row holds 33
        // vertices for 32 slices.
        for (int k = 0; k <= kSlices; ++k) {
            float phi = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kSlices;
            float c = std::cos(phi), s = std::sin(phi);
            mesh.vertices.push_back(
                {{p.radius * c, p.y, p.radius * s},
                 glm::normalize(Vector3(p.normalOut * c, p.normalUp, p.normalOut * s))});
        }
    }
    auto row = static_cast<std::uint32_t>(kSlices + 1);
    // Written as j + 1 so that an empty profile gives no strips instead of wrapping below zero.
    for (std::uint32_t j = 0; j + 1 < profile.size(); ++j) {
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(kSlices); ++k) {
            // With j and k both 0, a is 0, b is 1, c is 33 and d is 34. Where two rows coincide or
            // a row sits on the axis, some triangles have no area and draw nothing.
            std::uint32_t a = j * row + k, b = a + 1, c = a + row, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
    return mesh;
}

// A quarter or half circle of radius 0.5 from `from` to `to` (radians from the top), raised by
// `lift`.
void AddArc(std::vector<ProfilePoint>& profile, float from, float to, float lift) {
    constexpr int kSteps = 8;
    // Nine points, both ends included. The sine and cosine serve as the normal too, because on a
    // circle it points straight out from the centre; lift moves the point but not the normal.
    for (int i = 0; i <= kSteps; ++i) {
        float theta = from + (to - from) * static_cast<float>(i) / kSteps;
        float s = std::sin(theta), c = std::cos(theta);
        profile.push_back({0.5f * s, 0.5f * c + lift, s, c});
    }
}

// The arcs meet at the equator with the same position and normal, so no edge shows there.
MeshData Sphere() {
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0, std::numbers::pi_v<float> / 2, 0);
    AddArc(profile, std::numbers::pi_v<float> / 2, std::numbers::pi_v<float>, 0);
    return Lathe(profile);
}

MeshData Capsule() {
    std::vector<ProfilePoint> profile;
    // The first arc ends at y 0.5 and the second starts at y -0.5, both at radius 0.5. Lathe joins
    // these two rows, which makes the straight wall, and the whole is 2 high.
    AddArc(profile, 0, std::numbers::pi_v<float> / 2, 0.5f);
    AddArc(profile, std::numbers::pi_v<float> / 2, std::numbers::pi_v<float>, -0.5f);
    return Lathe(profile);
}

MeshData Cylinder() {
    // The rim points appear twice, once with the cap's normal and once with the wall's. The result
    // has radius 0.5 and height 2.
    return Lathe({{0, 1, 0, 1},
                  {0.5f, 1, 0, 1},
                  {0.5f, 1, 1, 0},
                  {0.5f, -1, 1, 0},
                  {0.5f, -1, 0, -1},
                  {0, -1, 0, -1}});
}

MeshData Plane() {
    MeshData mesh;
    // 10 by 10 units, facing up.
    AddQuad(mesh, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    // One unit square, with its normal towards -z.
    AddQuad(mesh, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0},
            {0, 0, -1});
    return mesh;
}

// The direction `degrees` round from +x, turning as a rotation about y does.
Vector3 Around(float degrees) {
    return QuaternionFromEuler({0, degrees, 0}) * Vector3(1, 0, 0);
}

MeshData RingSegment(float inner, float outer, float angle) {
    MeshData mesh;
    angle = std::clamp(angle, 0.0f, 360.0f);
    // Pieces turn by at most 5 degrees, and there are at least two: 90 degrees gives 18 pieces, 3
    // degrees gives 2.
    int steps = std::max(2, static_cast<int>(std::ceil(angle / 5)));
    // The segment is 1 high, centred on y 0.
    Vector3 up(0, 0.5f, 0);
    for (int i = 0; i < steps; ++i) {
        Vector3 d0 = Around(angle * static_cast<float>(i) / steps);
        Vector3 d1 = Around(angle * static_cast<float>(i + 1) / steps);
        AddQuad(mesh, d0 * inner + up, d0 * outer + up, d1 * outer + up, d1 * inner + up,
                {0, 1, 0});
        AddQuad(mesh, d0 * inner - up, d1 * inner - up, d1 * outer - up, d0 * outer - up,
                {0, -1, 0});
        // One normal for the whole piece, halfway between its sides. The two directions are at
        // most 5 degrees apart, so their sum is never zero.
        Vector3 mid = glm::normalize(d0 + d1);
        AddQuad(mesh, d0 * outer - up, d1 * outer - up, d1 * outer + up, d0 * outer + up, mid);
        // The inner wall faces the axis, hence the reversed normal.
        AddQuad(mesh, d0 * inner - up, d0 * inner + up, d1 * inner + up, d1 * inner - up, -mid);
    }
    // The flat ends face back along the turn at the start and onward at the end.
    Vector3 start = Around(0), end = Around(angle);
    // The direction of travel at a given angle is 90 degrees further round, so the start face
    // looks along its opposite.
    AddQuad(mesh, start * inner - up, start * outer - up, start * outer + up, start * inner + up,
            -Around(90));
    AddQuad(mesh, end * inner - up, end * inner + up, end * outer + up, end * outer - up,
            Around(angle + 90));
    return mesh;
}

}  // namespace

MeshData BuildMesh(const MeshRenderer& renderer) {
    switch (renderer.shape) {
        case MeshShape::Cube:
            return Cube();
        case MeshShape::Sphere:
            return Sphere();
        case MeshShape::Capsule:
            return Capsule();
        case MeshShape::Cylinder:
            return Cylinder();
        case MeshShape::Plane:
            return Plane();
        case MeshShape::Quad:
            return Quad();
        case MeshShape::RingSegment:
            return RingSegment(renderer.innerRadius, renderer.outerRadius, renderer.angle);
    }
    // Reached only by a value outside the enumeration.
    return Cube();
}

GpuMesh::GpuMesh(const MeshData& data) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers this binding, so Draw needs to bind nothing else.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
    // The attribute layout is independent of the buffer's contents, so later uploads can replace
    // the data without setting it again.
    Upload(data);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GpuMesh::Upload(const MeshData& data) {
    indexCount_ = static_cast<GLsizei>(data.indices.size());
    // Bound first because an index buffer binding belongs to the current vertex array, and without
    // this it could change another mesh's.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GpuMesh::Draw() const {
    glBindVertexArray(vertexArray_);
    // The null pointer means offset 0 in the bound index buffer.
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

const GpuMesh& MeshCache::For(const MeshRenderer& renderer) {
    bool ring = renderer.shape == MeshShape::RingSegment;
    // Radii and angle are zeroed for other shapes, so two cubes share one mesh whatever their
    // unused fields hold.
    auto key = std::make_tuple(renderer.shape, ring ? renderer.innerRadius : 0.0f,
                               ring ? renderer.outerRadius : 0.0f, ring ? renderer.angle : 0.0f);
    // A new key starts as a null pointer, filled on the next line. The mesh lives on the heap, so
    // the returned reference survives later insertions.
    std::unique_ptr<GpuMesh>& mesh = meshes_[key];
    if (!mesh) mesh = std::make_unique<GpuMesh>(BuildMesh(renderer));
    return *mesh;
}

namespace {

MeshData DataOf(const Mesh& mesh) {
    MeshData data;
    data.vertices.reserve(mesh.vertices().size());
    // Relies on there being a normal for each vertex.
    for (size_t i = 0; i < mesh.vertices().size(); ++i)
        data.vertices.push_back({mesh.vertices()[i], mesh.normals()[i]});
    // Only whole triangles of vertices that exist.
    const std::vector<std::uint32_t>& triangles = mesh.triangles();
    // Leftover indices are ignored: seven make two triangles.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        // With four vertices, a triangle {0, 2, 4} is left out, as 4 is past the last index, 3.
        if (std::max({triangles[i], triangles[i + 1], triangles[i + 2]}) >= data.vertices.size())
            continue;
        data.indices.insert(data.indices.end(), triangles.begin() + static_cast<long>(i),
                            triangles.begin() + static_cast<long>(i + 3));
    }
    return data;
}

}  // namespace

const GpuMesh& MeshCache::For(const Mesh& mesh) {
    // An unchanged mesh costs only this lookup and a version comparison. The returned reference
    // lasts until an EndFrame drops the entry.
    Editable& entry = editable_[mesh.id()];
    if (!entry.gpu)
        entry.gpu = std::make_unique<GpuMesh>(DataOf(mesh));
    else if (entry.version != mesh.version())
        entry.gpu->Upload(DataOf(mesh));
    // Recorded after the upload, so one that throws is tried again at the next request.
    entry.version = mesh.version();
    entry.drawn = true;
    return *entry.gpu;
}

void MeshCache::EndFrame() {
    // Erasing an entry deletes its GL buffers, so the context must be current. A mesh that comes
    // back later is uploaded afresh.
    std::erase_if(editable_, [](const auto& entry) { return !entry.second.drawn; });
    // Survivors must be asked for again in the next frame to be kept.
    for (auto& [id, entry] : editable_) entry.drawn = false;
}

}  // namespace engine
