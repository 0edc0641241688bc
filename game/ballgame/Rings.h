#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Template.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

// What the ball-and-rings components share about rings and balls.

// A ring's children: the segments 0 to 23, then its body.
inline constexpr int kSegmentCount = 24;
inline constexpr int kBodyChild = 24;

// Rings are spawned here, high above the firing line; their pattern drops them into it.
inline const engine::Vector3 kCircleSpawnPoint{0, 20, 23};

// "Circle" followed by the ring number.
std::string CircleName(int number);
// The ring of that number: the first object tagged "circle" with its name. One already on its
// way out is skipped, since a restart removes the old ring and builds its namesake in one frame.
engine::SceneObject* FindCircle(const engine::Scene& scene, int number);
// A copy of the stored ring template at the spawn point, under `name`.
engine::SceneObject& SpawnCircle(engine::Scene& scene, const std::string& templateName,
                                 const std::string& name);
// A ring "round3" to "round5" at the spawn point, named "Circle", as the shooters make one; it
// replaces the ring a shooter made before.
inline constexpr const char* kShooterCircleName = "Circle";
engine::SceneObject& SpawnShooterCircle(engine::Scene& scene);
// Child `index` of a ring (a segment, or the body).
engine::SceneObject& CircleChild(const engine::SceneObject& ring, int index);

// Sets the colour of the object's renderer, what the game calls its material.
void ColorMaterial(engine::SceneObject& object, const engine::Color& color);
// A copy of the ball template at `position` with no rotation, in `color`, pushed by `impulse`.
engine::SceneObject& FireBall(engine::Scene& scene, const engine::TemplateRef& ball,
                              const engine::Vector3& position, const engine::Color& color,
                              const engine::Vector3& impulse);

}  // namespace game
