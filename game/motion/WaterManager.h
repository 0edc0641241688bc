#pragma once

#include "engine/render/MeshFilter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Bends its water mesh to the scene's wave each frame. Each vertex's height is the wave at
// the object's world x plus the vertex's own x, as they are: the object's scale and rotation
// play no part.
class WaterManager : public engine::Component {
public:
    engine::Ref<engine::MeshFilter> meshFilter;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Update() override;
};

}  // namespace game
