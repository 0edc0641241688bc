#pragma once

#include <array>
#include <string>

#include "engine/math/Vector.h"
#include "engine/reflect/EnumNames.h"
#include "engine/scene/Component.h"

namespace engine {

enum class MeshShape { Cube, Sphere, Capsule, Cylinder, Plane, Quad, RingSegment };

template <>
struct EnumNames<MeshShape> {
    static constexpr std::array names = {"cube",  "sphere", "capsule",    "cylinder",
                                         "plane", "quad",   "ringSegment"};
};

// A built-in shape drawn lit by the scene's light through the main camera, in the object's
// pose and scale. At scale 1: a cube 1 on a side; a sphere 1 across; a capsule and a cylinder
// 1 across and 2 tall along y; a plane 10 by 10 facing +y; a quad 1 by 1 facing -z (towards a
// camera looking along +z); a ring segment 1 tall along y, from innerRadius to outerRadius
// over `angle` degrees, starting at +x and turning the way a positive rotation about y turns,
// so a segment rotated by `angle` about y continues where this one ends. A MeshFilter on the
// object replaces the shape with its own mesh.
//
// The renderer carries its material: the colour "_Color" (`color`), the main texture
// (`texture`), and the glow "_EmissionColor" (`emissionColor`, added to the lit colour), which
// shows only while the keyword "_Emission" is on (`emission`).
class MeshRenderer : public Component {
public:
    static void Register(Registry& registry);

    MeshShape shape = MeshShape::Cube;
    Color color;
    // The game ships no images: a texture shows as its name's colour (as a sprite's does)
    // under `color`. Empty: `color` alone.
    std::string texture;
    float innerRadius = 0.5f;
    float outerRadius = 1;
    float angle = 90;
    Color emissionColor{0, 0, 0, 1};
    bool emission = false;

    // The id of a colour property by name, fixed for the process ("_Color", "_EmissionColor";
    // any other name is a logic error).
    static int PropertyToID(const std::string& name);
    Color GetColor(int property) const;
    void SetColor(int property, const Color& value);
    // "_Emission" is the one keyword (any other is a logic error).
    void EnableKeyword(const std::string& keyword);
};

}  // namespace engine
