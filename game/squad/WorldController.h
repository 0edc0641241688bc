#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace engine {
class TimedSequence;
}

namespace game {

// Raises blocks: one at a time with a camera bump, a wobble and a burst of particles, or a
// whole grid whose top two layers are thinned at random. Blocks are named after their place.
class WorldController : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    static inline engine::Ref<WorldController> instance;

    engine::TemplateRef block;
    int depth = 2;
    int height = 2;
    int width = 2;
    engine::Vector3 offset{0, 0, 0};
    engine::Color emissionColor{0, 0, 0, 0};

    void Start() override;

    void GenerateBlocks(float x, float y, float z);
    engine::TimedSequence BuildUnit(float ox, float oy, float oz);
    engine::TimedSequence BuildBlocksRandom(float ox, float oy, float oz);
};

}  // namespace game
