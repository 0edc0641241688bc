/*
 * Checks which effect FXManager spawns, where it appears and how it is turned, in a small scene
 * described in JSON. SetUp names each template after its list and slot, so the name of a spawned
 * root object tells which slot a handler used. A test calls a handler or raises a pickup event,
 * finds the new roots by name and compares them with the runner, the pickup or the camera.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Scene.h"
#include "game/GameFixture.h"
#include "game/flow/FXManager.h"
#include "game/runner/Collectible.h"
#include "support/SceneObjects.h"

using engine::SceneObject;
using engine::Vector3;
using game::FXManager;
using nlohmann::json;

namespace {

// Away from the origin, so an effect left at a default position would fail.
const Vector3 kRunner{1, 0, 5};
// Turned about two axes, so an effect left unrotated would not match.
const Vector3 kCameraEuler{30, 45, 0};

// Effect templates named after their slots, a runner, a tilted main camera and a pickup.
class FXManagerTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        std::vector<std::pair<std::string, json>> templates;
        json score = json::array(), trigger = json::array();
        for (const char* name : {"Score0", "Score1"}) {
            templates.push_back({name, {{"name", name}}});
            score.push_back(name);
        }
        // Six slots make 0 to 5 the valid orders, and the out-of-range test depends on 6 being the
        // first one past the end.
        for (int i = 0; i < 6; ++i) {
            std::string name = "Trigger" + std::to_string(i);
            templates.push_back({name, {{"name", name}}});
            trigger.push_back(name);
        }
        json objects = {
            {{"name", "FX"},
             {"components",
              {{{"type", "FXManager"}, {"scoreParticles", score}, {"triggerParticles", trigger}}}}},
            {{"name", "Player"},
             {"transform", {{"position", {kRunner.x, kRunner.y, kRunner.z}}}},
             {"components", {{{"type", "Player"}}}}},
            testing_support::CameraObject({0, 8, -10}, kCameraEuler),
            {{"name", "Banknote"},
             {"transform", {{"position", {-2, 1, 7}}}},
             {"components", {{{"type", "Collectible"}}}}}};
        // Templates are passed apart from the scene's objects, so no effect is among the roots
        // until a handler spawns it.
        LoadScenes({{{"objects", objects}}}, templates);
    }

    FXManager& fx() { return *FXManager::instance; }

    void ExpectFacingCameraAt(const SceneObject& effect, const Vector3& position) {
        EXPECT_NEAR(glm::distance(effect.transform().position(), position), 0, 1e-5f)
            << effect.name;
        // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
        // -1 for a match. The absolute value accepts both.
        float alignment = glm::abs(
            glm::dot(effect.transform().rotation(), engine::QuaternionFromEuler(kCameraEuler)));
        EXPECT_NEAR(alignment, 1, 1e-5f) << effect.name;
        // The effect must be a root object, so it does not move along with the runner or the
        // camera.
        EXPECT_EQ(effect.transform().parent(), nullptr) << effect.name;
    }
};

// Pairs a handler call with the name of the template it should spawn; name only labels a failure.
struct HandlerCase {
    std::string name;
    std::function<void(FXManager&)> call;
    std::string effect;
};

TEST_F(FXManagerTest, HandlersSpawnTheirSlotAtTheRunnerFacingTheCamera) {
    const HandlerCase cases[] = {
        {"hit", [](FXManager& f) { f.HandleHitFeedbackParticles(); }, "Score1"},
        {"finish", [](FXManager& f) { f.HandleTriggerFeedbackParticles(); }, "Trigger0"},
        {"by order 3", [](FXManager& f) { f.HandleTriggerFeedbackParticlesByOrder(3); },
         "Trigger3"},
        {"fail", [](FXManager& f) { f.HandleTriggerFailParticles(); }, "Trigger4"},
    };
    // The cases share one scene. Each expects a different template, so a count of exactly one
    // still holds after the earlier spawns.
    for (const HandlerCase& c : cases) {
        c.call(fx());
        std::vector<SceneObject*> spawned = RootsNamed(c.effect);
        ASSERT_EQ(spawned.size(), 1u) << c.name;
        ExpectFacingCameraAt(*spawned[0], kRunner);
    }
}

TEST_F(FXManagerTest, EachSubscriptionSpawnsOnePickupEffectAtTheCollectible) {
    auto& banknote = Get<game::Collectible>("/Banknote");
    banknote.OnPickup.Add(&fx(), &FXManager::HandleFeedbackParticles);
    banknote.OnPickup.Raise(&banknote);
    ASSERT_EQ(RootsNamed("Score0").size(), 1u);
    ExpectFacingCameraAt(*RootsNamed("Score0")[0], {-2, 1, 7});

    // Adding the same handler again is not merged with the first. The second raise therefore
    // spawns two effects, and 1 + 2 = 3.
    banknote.OnPickup.Add(&fx(), &FXManager::HandleFeedbackParticles);
    banknote.OnPickup.Raise(&banknote);
    EXPECT_EQ(RootsNamed("Score0").size(), 3u);
}

TEST_F(FXManagerTest, EffectFollowsTheCameraAsItIsNow) {
    // The camera turns after the scene has loaded, so a rotation remembered from the start would
    // fail.
    Object("/Camera").transform().SetEulerAngles({0, -90, 0});
    fx().HandleTriggerFailParticles();
    ASSERT_EQ(RootsNamed("Trigger4").size(), 1u);
    float alignment = glm::abs(glm::dot(RootsNamed("Trigger4")[0]->transform().rotation(),
                                        engine::QuaternionFromEuler({0, -90, 0})));
    EXPECT_NEAR(alignment, 1, 1e-5f);
}

TEST_F(FXManagerTest, SlotOutsideTheListIsAnErrorAndSpawnsNothing) {
    size_t before = scene().objectCount();
    for (int slot : {6, -1}) {
        EXPECT_THROW(fx().HandleTriggerFeedbackParticlesByOrder(slot), std::out_of_range) << slot;
    }
    // The hit handler uses slot 1, so a list cut to one entry puts it out of range.
    fx().scoreParticles.resize(1);
    EXPECT_THROW(fx().HandleHitFeedbackParticles(), std::out_of_range);
    // An unchanged count shows that the error comes before an object is created.
    EXPECT_EQ(scene().objectCount(), before);
}

TEST_F(FXManagerTest, NoMainCameraStopsTheSpawn) {
    // The camera object stays in the scene and only loses its tag, which is enough for it to stop
    // being the main camera.
    Object("/Camera").tag = "Untagged";
    size_t before = scene().objectCount();
    EXPECT_THROW(fx().HandleTriggerFeedbackParticles(), engine::MissingReferenceError);
    EXPECT_EQ(scene().objectCount(), before);
}

}  // namespace
