/*
 * Checks when objects carrying a ParticleEffect remove themselves from the scene. Most tests load
 * a nearly empty scene plus two templates, spawn one, step the clock and ask by path whether the
 * object is still there. Expiry runs on scaled game time, so the frame counts matter: thirty steps
 * make 0.5 s, and the object goes in the step that completes its lifetime.
 */
#include <gtest/gtest.h>

#include "engine/effects/ParticleEffect.h"
#include "support/SceneFixture.h"

namespace engine {
namespace {

using nlohmann::json;

json Burst(float lifetime) {
    return {{"name", "Burst"},
            {"components",
             {{{"type", "ParticleEffect"},
               {"lifetime", lifetime},
               {"color", {1, 0.8, 0.2}},
               {"startSize", 0.25},
               {"emissionCount", 40}}}}};
}

class ParticleEffectTest : public testing_support::SceneFixture {
protected:
    void LoadWithTemplates() {
        // The root has no effect of its own; only the children do, with lifetimes of 0.25 and
        // 0.75. The root's removal therefore has to be worked out from its children.
        json nested = {{"name", "Fireworks"},
                       {"children",
                        {{{"name", "Sparks"},
                          {"components", {{{"type", "ParticleEffect"}, {"lifetime", 0.25}}}}},
                         {{"name", "Smoke"},
                          {"components", {{{"type", "ParticleEffect"}, {"lifetime", 0.75}}}}}}}};
        // Only World is in the scene at first. The second argument holds templates by name, which
        // appear under a path once they are spawned.
        LoadScenes({{{"objects", json::array({{{"name", "World"}}})}}},
                   {{"Burst", Burst(0.5f)}, {"Fireworks", nested}});
    }
    bool Exists(const std::string& path) { return scene().FindPath(path) != nullptr; }
};

TEST_F(ParticleEffectTest, FieldsLoadFromTheTemplate) {
    LoadWithTemplates();
    SceneObject& burst = SpawnEffect(scene(), "Burst", {0, 0, 0}, IdentityRotation());
    auto* effect = burst.GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->lifetime, 0.5f);
    // The template gives three colour numbers; the missing alpha is read as 1.
    EXPECT_EQ(effect->color, (Color{1, 0.8f, 0.2f, 1}));
    EXPECT_FLOAT_EQ(effect->startSize, 0.25f);
    EXPECT_EQ(effect->emissionCount, 40);
    EXPECT_TRUE(effect->isPlaying());
}

TEST_F(ParticleEffectTest, ASpawnedEffectSitsAtItsPoseAndIsGoneAfterItsLifetime) {
    LoadWithTemplates();
    Quaternion turned = QuaternionFromEuler({0, 90, 0});
    SceneObject& burst = SpawnEffect(scene(), "Burst", {1, 2, 3}, turned);
    EXPECT_EQ(burst.transform().position(), Vector3(1, 2, 3));
    // The dot product of two unit quaternions is 1 when they are the same rotation, which leaves
    // room for rounding that an exact comparison would not.
    EXPECT_NEAR(glm::dot(burst.transform().rotation(), turned), 1, 1e-6f);
    // 29 of the 30 frames in 0.5 s leave the object in place; the next one removes it.
    Step(29);
    EXPECT_TRUE(Exists("/Burst"));
    Step();
    EXPECT_FALSE(Exists("/Burst"));
}

TEST_F(ParticleEffectTest, AnEffectInstantiatedDirectlyAlsoRemovesItself) {
    LoadWithTemplates();
    // Goes round SpawnEffect, so the removal has to come from the component itself and not from
    // the helper that spawned it.
    scene().Instantiate(engine().scenes.templates().Get("Burst"), {0, 0, 0}, IdentityRotation());
    StepSeconds(0.5f);
    EXPECT_FALSE(Exists("/Burst"));
}

TEST_F(ParticleEffectTest, AnEffectIsHeldWhileTimeIsStopped) {
    LoadWithTemplates();
    SpawnEffect(scene(), "Burst", {0, 0, 0}, IdentityRotation());
    // Half of the 30 frames pass before the stop. Three seconds at time scale 0 add nothing, 14
    // more frames make 29, and the last step is the 30th.
    Step(15);
    engine().time.timeScale = 0;
    StepSeconds(3);
    EXPECT_TRUE(Exists("/Burst"));
    engine().time.timeScale = 1;
    Step(14);
    EXPECT_TRUE(Exists("/Burst"));
    Step();
    EXPECT_FALSE(Exists("/Burst"));
}

TEST_F(ParticleEffectTest, SlowMotionStretchesTheLifetime) {
    LoadWithTemplates();
    SpawnEffect(scene(), "Burst", {0, 0, 0}, IdentityRotation());
    engine().time.timeScale = 0.5f;
    // At half speed 0.9 s ages the effect by 0.45, short of 0.5; the next 0.1 s adds the remaining
    // 0.05.
    StepSeconds(0.9f);
    EXPECT_TRUE(Exists("/Burst"));
    StepSeconds(0.1f);
    EXPECT_FALSE(Exists("/Burst"));
}

TEST_F(ParticleEffectTest, AnEffectTemplateWithEffectsOnChildrenGoesWithTheLongestOne) {
    LoadWithTemplates();
    SpawnEffect(scene(), "Fireworks", {0, 0, 0}, IdentityRotation());
    // Sparks ends at 0.25 and goes alone. The root waits for Smoke, at 0.25 + 0.5 = 0.75, since
    // going earlier would cut Smoke off.
    StepSeconds(0.25f);
    EXPECT_FALSE(Exists("/Fireworks/Sparks"));
    EXPECT_TRUE(Exists("/Fireworks/Smoke"));
    StepSeconds(0.5f);
    EXPECT_FALSE(Exists("/Fireworks"));
}

TEST_F(ParticleEffectTest, SpawnedUnderAParentItStillGoes) {
    LoadWithTemplates();
    // This overload takes the template itself and a parent. Only the spawned object may go; the
    // parent must outlive it.
    SpawnEffect(scene(), engine().scenes.templates().Get("Burst"), {0, 0, 0}, IdentityRotation(),
                &Object("/World").transform());
    EXPECT_TRUE(Exists("/World/Burst"));
    StepSeconds(0.5f);
    EXPECT_FALSE(Exists("/World/Burst"));
    EXPECT_TRUE(Exists("/World"));
}

TEST_F(ParticleEffectTest, AnEffectPlacedInASceneGoesAfterItsLifetimeFromTheLoad) {
    LoadScene({{"objects", {Burst(0.25f)}}});
    StepSeconds(0.2f);
    EXPECT_TRUE(Exists("/Burst"));
    StepSeconds(0.05f);
    EXPECT_FALSE(Exists("/Burst"));
}

TEST_F(ParticleEffectTest, AnInactiveEffectWaitsUntilItIsActivated) {
    json sleeping = Burst(0.25f);
    sleeping["active"] = false;
    LoadScene({{"objects", {sleeping}}});
    // A whole second passes, four times the lifetime, and none of it counts: the time runs from
    // activation, not from the load.
    StepSeconds(1);
    EXPECT_TRUE(Exists("/Burst"));
    Object("/Burst").SetActive(true);
    StepSeconds(0.2f);
    EXPECT_TRUE(Exists("/Burst"));
    StepSeconds(0.05f);
    EXPECT_FALSE(Exists("/Burst"));
}

TEST_F(ParticleEffectTest, ALifetimeSetRightAfterAddingTheComponentCounts) {
    LoadWithTemplates();
    SceneObject& object = scene().CreateObject("Made");
    // The lifetime is set after AddComponent has returned, so an end time fixed while the
    // component is being added would use the default instead of 0.25.
    object.AddComponent<ParticleEffect>().lifetime = 0.25f;
    StepSeconds(0.2f);
    EXPECT_TRUE(Exists("/Made"));
    StepSeconds(0.05f);
    EXPECT_FALSE(Exists("/Made"));
}

}  // namespace
}  // namespace engine
