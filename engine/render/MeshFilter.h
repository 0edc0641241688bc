#pragma once

#include <optional>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Holds an editable mesh for the MeshRenderer on its object, which then draws this mesh
// instead of its shape: a flat grid `size` across in x and z, facing +y, centred on the
// object, with `resolution` vertices along each side (rows of constant z, x rising).
class MeshFilter : public Component {
public:
    static void Register(Registry& registry);

    Vector2 size{10, 10};
    int resolution = 11;

    // Built from the fields on first use (at the latest when the object wakes).
    Mesh& mesh();
    const Mesh* builtMesh() const { return mesh_ ? &*mesh_ : nullptr; }

    void Awake() override { mesh(); }

private:
    std::optional<Mesh> mesh_;
};

}  // namespace engine
