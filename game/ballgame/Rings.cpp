/*
 * Finds, spawns and colours rings, and fires balls, for the components that share them. Rings are
 * known by tag and name: SpawnCircle names each copy, and FindCircle looks for that name among the
 * objects tagged "circle". Shooter rings carry the bare name "Circle", which no numbered search
 * matches.
 */
#include "game/ballgame/Rings.h"

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace game {

std::string CircleName(int number) {
    return "Circle" + std::to_string(number);
}

engine::SceneObject* FindCircle(const engine::Scene& scene, int number) {
    std::string name = CircleName(number);
    for (engine::SceneObject* ring : scene.FindAllWithTag("circle"))
        if (ring->name == name && !ring->IsBeingRemoved()) return ring;
    return nullptr;
}

engine::SceneObject& SpawnCircle(engine::Scene& scene, const std::string& templateName,
                                 const std::string& name) {
    engine::SceneObject& ring =
        scene.InstantiateByName(templateName, kCircleSpawnPoint, engine::IdentityRotation());
    // Renamed at once, because the lookups go by this name and not by the template's.
    ring.name = name;
    return ring;
}

engine::SceneObject& SpawnShooterCircle(engine::Scene& scene) {
    // The new ring takes the last one's place: kept, every press would add some fifty objects
    // on the same spot, and a long session would slow down without end.
    for (engine::SceneObject* ring : scene.FindAllWithTag("circle"))
        if (ring->name == kShooterCircleName) scene.Destroy(*ring);
    // The old ring is removed before this spawn, since the new one takes the same name and the
    // sweep could match it too.
    int round = scene.platform().random.Range(3, 6);
    return SpawnCircle(scene, "round" + std::to_string(round), kShooterCircleName);
}

engine::SceneObject& CircleChild(const engine::SceneObject& ring, int index) {
    // The index follows the order of the children in the ring template, so reordering them would
    // change which segment is meant.
    return ring.transform().GetChild(index).gameObject();
}

void ColorMaterial(engine::SceneObject& object, const engine::Color& color) {
    object.RequireComponent<engine::MeshRenderer>().color = color;
}

engine::SceneObject& FireBall(engine::Scene& scene, const engine::TemplateRef& ball,
                              const engine::Vector3& position, const engine::Color& color,
                              const engine::Vector3& impulse) {
    engine::SceneObject& copy = scene.Instantiate(ball, position, engine::IdentityRotation());
    // The copy is coloured, not the template; it needs both a MeshRenderer and a Rigidbody.
    ColorMaterial(copy, color);
    copy.RequireComponent<engine::Rigidbody>().AddForce(impulse, engine::ForceMode::Impulse);
    return copy;
}

}  // namespace game
