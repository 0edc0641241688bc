/*
 * Builds a block grid as a timed sequence, one row along x per frame, to spread the work. The
 * template and the origin function are taken by value because the sequence outlives the call; the
 * scene is a reference and must last until the end.
 */
#include "game/squad/BlockGrid.h"

#include <fmt/format.h>

#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/script/TimedSequence.h"

namespace game {

std::string BlockName(const std::string& x, const std::string& y, const std::string& z) {
    return "V_" + x + "_" + y + "_" + z;
}

namespace {

// The shipped grids hold 8 blocks; a grid past this is a slip in the data, which would fill
// memory one row a frame.
constexpr double kMaxBlocks = 10000;

}  // namespace

engine::TimedSequence BuildBlockGrid(engine::Scene& scene, engine::TemplateRef block,
                                     std::function<engine::Vector3()> origin, int width, int height,
                                     int depth, bool thinTop) {
    // The sign checks keep two negative sizes from multiplying into a large count; such grids just
    // run no loop. The cast avoids int overflow, as with 2000 x 2000 x 2000.
    if (width > 0 && height > 0 && depth > 0 &&
        static_cast<double>(width) * height * depth > kMaxBlocks) {
        scene.platform().console.Log(
            fmt::format("A block grid of {} x {} x {} is more than {} blocks; none built", width,
                        height, depth, kMaxBlocks));
        co_return;
    }
    for (int z = 0; z < depth; ++z) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // With height 4, layers 2 and 3 lose about half their blocks.
                if (thinTop && y >= height - 2 && scene.platform().random.Range(0, 100) < 50)
                    continue;
                engine::Vector3 at = origin() + engine::Vector3(x, y, z);
                engine::SceneObject& copy =
                    scene.Instantiate(block, at, engine::IdentityRotation());
                copy.name = BlockName(std::to_string(x), std::to_string(y), std::to_string(z));
            }
            co_await engine::NextFrame{};
        }
    }
}

}  // namespace game
