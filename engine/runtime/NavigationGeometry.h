#pragma once

#include "engine/navigation/Navigation.h"

namespace engine {

class Scene;

// What the navigation mesh is cut from: the solid box colliders (and box-shaped mesh
// colliders) of the active objects that no Rigidbody carries, the level's ground and walls.
NavGeometry StaticColliderGeometry(const Scene& scene);

}  // namespace engine
