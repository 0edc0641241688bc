#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Template.h"

namespace engine {
class Scene;
class TimedSequence;
}  // namespace engine

namespace game {

// "V_" and the three parts joined by "_": how blocks are told apart in the scene.
std::string BlockName(const std::string& x, const std::string& y, const std::string& z);

// A grid of blocks, one row of `width` per frame, at origin() + (x, y, z) (asked anew for
// every block); unrotated and named
// after their grid indices. With `thinTop` each block of the top two layers is left out with
// probability one half.
engine::TimedSequence BuildBlockGrid(engine::Scene& scene, engine::TemplateRef block,
                                     std::function<engine::Vector3()> origin, int width, int height,
                                     int depth, bool thinTop);

}  // namespace game
