/*
 * Launch spawns a copy of the template at the spawn object's position and rotation and pushes it
 * along that object's up axis.
 */
#include "game/shooter/ProjectileLauncher.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace game {

void ProjectileLauncher::Register(engine::Registry& registry) {
    registry.Register<ProjectileLauncher>("ProjectileLauncher")
        .Field("projectileTemplate", &ProjectileLauncher::projectileTemplate)
        .Field("projectileSpawnLocation", &ProjectileLauncher::projectileSpawnLocation)
        .Field("launchPower", &ProjectileLauncher::launchPower)
        .Method("Launch", &ProjectileLauncher::Launch);
}

void ProjectileLauncher::Launch() {
    const engine::Transform& spawn = projectileSpawnLocation->transform();
    engine::SceneObject& projectile =
        scene().Instantiate(projectileTemplate, spawn.position(), spawn.rotation());
    // The push goes in Force mode, not as the Impulse that ThrowCopy uses, so the same number does
    // not mean the same push in both. The default launchPower of 0 adds no force.
    projectile.RequireComponent<engine::Rigidbody>().AddForce(spawn.up() * launchPower,
                                                              engine::ForceMode::Force);
}

}  // namespace game
