/*
 * Works a floor switch that turns off a laser and frees prisoners when the player enters its
 * trigger. OnTriggerEnter filters by tag, LaserDeactivation does the part that may repeat, and
 * FreePrisoners does the part guarded by deactivatedSwitch. Freed prisoners are set to follow the
 * player and added to the runner's rescue count.
 */
#include "game/shooter/LaserSwitchDeactivation.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/flow/Score.h"
#include "game/runner/Player.h"
#include "game/shooter/PrisonerController.h"

namespace game {

void LaserSwitchDeactivation::Register(engine::Registry& registry) {
    registry.Register<LaserSwitchDeactivation>("LaserSwitchDeactivation")
        .Field("laser", &LaserSwitchDeactivation::laser)
        .Field("unlockedMat", &LaserSwitchDeactivation::unlockedMat)
        .Field("unlockedMatInside", &LaserSwitchDeactivation::unlockedMatInside)
        .State("renderer", &LaserSwitchDeactivation::renderer)
        .Field("subRenderer", &LaserSwitchDeactivation::subRenderer)
        .State("player", &LaserSwitchDeactivation::player)
        .Field("prisoner", &LaserSwitchDeactivation::prisoner)
        .State("deactivatedSwitch", &LaserSwitchDeactivation::deactivatedSwitch)
        .Field("prisonerParticles", &LaserSwitchDeactivation::prisonerParticles)
        .Check([](const LaserSwitchDeactivation& laserSwitch, engine::LoadContext& context) {
            // FreePrisoners takes the front of this list without a test, which is undefined for an
            // empty vector.
            context.RequireAtLeast("prisonerParticles", laserSwitch.prisonerParticles.size(), 1);
        });
}

void LaserSwitchDeactivation::Awake() {
    player = scene().FindWithTag("Player");
    renderer = GetComponent<engine::MeshRenderer>();
}

void LaserSwitchDeactivation::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    LaserDeactivation();
    Log("Player Deactivation");
}

// Every entry turns the laser off and sounds the switch again; the freeing happens once.
void LaserSwitchDeactivation::LaserDeactivation() {
    laser->SetActive(false);
    // The switch shows its unlocked state in two colours, one on its own renderer and one on
    // subRenderer.
    renderer->color = unlockedMat;
    subRenderer->color = unlockedMatInside;
    gameObject().RequireComponent<engine::AudioSource>().Play();
    // Without this test another entry would add the same prisoners to the count and show the bonus
    // again.
    if (!deactivatedSwitch) FreePrisoners();
}

void LaserSwitchDeactivation::FreePrisoners() {
    // The count grows by one per entry, so three prisoners add 3. With an empty list the count
    // stays, but the particles and the bonus text still appear.
    for (const engine::Ref<engine::SceneObject>& freed : prisoner) {
        // Every object in the list must carry a PrisonerController.
        freed->RequireComponent<PrisonerController>().followPlayer = true;
        Player::instance->RescuedPrisoners += 1;
    }
    deactivatedSwitch = true;
    // The switch's own position places both the particles and the bonus text, not the prisoners'
    // positions.
    engine::Vector3 at = transform().position();
    scene().Instantiate(prisonerParticles.front(), at, engine::IdentityRotation());
    Score::instance->ShowBonusText(at);
}

}  // namespace game
