/*
 * Brings the runner into contact with tagged things and checks what each tag does to the wallet,
 * the score, the runner's state and the scene. Each test loads a level first, since the wallet,
 * the score and the missions are read from it. Most then hand a collider straight to Touch and
 * look at the result at once, with no physics step between. The last test instead moves the runner
 * onto a plank and lets the physics find the contact. Carrying a box links several tests: a Box
 * touch attaches it, and a DropPlane touch releases it and reports to mission 2.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameManager.h"
#include "game/flow/Score.h"
#include "game/runner/Collectible.h"
#include "game/runner/RunnerScene.h"
#include "support/CaseName.h"

namespace runner_test {
namespace {

using State = game::Player::PlayerStateType;

class PlayerContactTest : public RunnerFixture {
protected:
    // A box lying about, the way the runner finds one.
    engine::Collider& NewBox(const std::string& name) {
        engine::SceneObject& box = scene().CreateObject(name);
        box.tag = "Box";
        // Far from the runner, so a box later found at the joint point must have been moved there.
        box.transform().SetPosition({100, 0, 0});
        // The body is needed because picking up and dropping switch its gravity; being kinematic,
        // it stays put until then.
        box.AddComponent<engine::Rigidbody>().isKinematic = true;
        return box.AddComponent<engine::MeshCollider>();
    }

    int MissionTwoCleared() { return game::GameManager::instance->clearedTasks.at(2); }
};

// The last three numbers are what one pickup adds, not the totals after it.
struct CurrencyCase {
    const char* tag;
    const char* panel;
    const char* icon;
    int coins, planks, jewels;
};

class CurrencyPickupTest : public PlayerContactTest,
                           public ::testing::WithParamInterface<CurrencyCase> {};

TEST_P(CurrencyPickupTest, AddsToTheWalletAndSendsSevenIconsToItsOwnPanel) {
    const CurrencyCase& c = GetParam();
    LoadLevel();
    // A fresh wallet need not be empty, as a first run already holds planks, so the gains are
    // measured from here.
    int coins = wallet().coinsTotal, planks = wallet().planksTotal, jewels = wallet().jewelsTotal;
    engine::Collider& pickup = Thing("Pickup", c.tag);
    // A plank without this component makes the touch throw, as a later test shows.
    pickup.gameObject().AddComponent<game::Collectible>();

    Touch(pickup);
    EXPECT_EQ(wallet().coinsTotal - coins, c.coins);
    EXPECT_EQ(wallet().planksTotal - planks, c.planks);
    EXPECT_EQ(wallet().jewelsTotal - jewels, c.jewels);
    EXPECT_EQ(SfxPlays(0), 1);
    for (const char* panel : {"CoinPanel", "PlankPanel", "JewelPanel"}) {
        std::vector<engine::SceneObject*> icons = ChildrenOf(std::string("/Canvas/HUD/") + panel);
        // A panel has a child of its own besides the flying icons, so only names with "Icon" in
        // them are counted.
        std::erase_if(icons, [](engine::SceneObject* o) {
            return o->name.find("Icon") == std::string::npos;
        });
        bool own = std::string(panel) == c.panel;
        // The other two panels are checked as well: an icon sent to the wrong one would fail here.
        ASSERT_EQ(icons.size(), own ? 7u : 0u) << panel;
        for (engine::SceneObject* icon : icons) EXPECT_EQ(icon->name, c.icon);
    }
    // The pickup is looked for only after a frame has passed, by which time its removal must have
    // taken effect.
    Step();
    EXPECT_EQ(scene().FindPath("/Pickup"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Currencies, CurrencyPickupTest,
    ::testing::Values(CurrencyCase{"banknote", "CoinPanel", "BanknoteIcon", 5, 0, 0},
                      CurrencyCase{"plank", "PlankPanel", "PlankIcon", 0, 1, 0},
                      CurrencyCase{"jewel", "JewelPanel", "JewelIcon", 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.tag); });

TEST_F(PlayerContactTest, BurstIconsStartAroundTheRunnersScreenPointTurnedLikeThePanel) {
    LoadLevel();
    // A tilt of 10 degrees tells the panel's rotation apart from no rotation at all.
    Object("/Canvas/HUD/CoinPanel").transform().SetLocalEulerAngles({0, 0, 10});
    player().transform().SetPosition({2, 1, 6});
    engine::Vector3 world{2, 1, 6};
    engine::Vector3 screen = engine::FindMainCamera(scene())->WorldToScreenPoint(world);

    Touch(Thing("Note", "banknote"));
    std::vector<engine::SceneObject*> icons = ChildrenOf("/Canvas/HUD/CoinPanel");
    std::erase_if(icons, [](engine::SceneObject* o) { return o->name != "BanknoteIcon"; });
    // The first icon starts exactly at the screen point. The other six add the runner's world
    // position and an offset of their own: with the runner at (2, 1, 6), the second lies (22, 1,
    // 6) from the screen point.
    std::vector<engine::Vector3> expected{screen,
                                          screen + world + engine::Vector3(20, 0, 0),
                                          screen + world + engine::Vector3(-60, -50, 0),
                                          screen + world + engine::Vector3(30, 50, 0),
                                          screen + world + engine::Vector3(40, 0, 0),
                                          screen + world + engine::Vector3(-40, -80, 0),
                                          screen + world + engine::Vector3(60, 80, 0)};
    ASSERT_EQ(icons.size(), expected.size());
    engine::Quaternion panelRotation = Object("/Canvas/HUD/CoinPanel").transform().rotation();
    for (size_t i = 0; i < icons.size(); ++i) {
        engine::Vector3 at = icons[i]->transform().position();
        EXPECT_NEAR(glm::distance(at, expected[i]), 0, 1e-2f) << "icon " << i;
        // The absolute value is taken because a quaternion and its negative are the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(icons[i]->transform().rotation(), panelRotation)), 1, 1e-5f);
    }
}

TEST_F(PlayerContactTest, PlankRegistersItsPickupParticles) {
    LoadLevel();
    engine::Collider& plank = Thing("Plank7", "plank");
    auto& collectible = plank.gameObject().AddComponent<game::Collectible>();
    Touch(plank);
    EXPECT_TRUE(ConsoleHas("Registered to collectible: OnPickup Plank7"));
    // The listener is still registered after the touch that added it.
    EXPECT_EQ(collectible.OnPickup.Count(), 1u);
}

TEST_F(PlayerContactTest, PlankWithoutCollectibleStopsBeforeTheWallet) {
    LoadLevel();
    int planks = wallet().planksTotal;
    // The failure comes before the wallet and the sound, so a plank that can't be registered
    // leaves no half-done pickup.
    EXPECT_THROW(Touch(Thing("Plank", "plank")), engine::MissingReferenceError);
    EXPECT_EQ(wallet().planksTotal, planks);
    EXPECT_EQ(SfxPlays(0), 0);
}

TEST_F(PlayerContactTest, ScoreupSparklesAtTheRunnerAndStays) {
    LoadLevel();
    Touch(Thing("Star", "scoreup"));
    EXPECT_EQ(SfxPlays(0), 1);
    engine::SceneObject* effect = scene().FindPath("/Blood");
    ASSERT_NE(effect, nullptr);
    // The runner hasn't moved since loading, so its start is where the effect must be, and not at
    // the star.
    EXPECT_EQ(effect->transform().position(), kRunnerStart);
    Step();
    // Unlike the currencies, the star is still there once a frame has passed.
    EXPECT_NE(scene().FindPath("/Star"), nullptr);
}

class LethalTagTest : public PlayerContactTest,
                      public ::testing::WithParamInterface<const char*> {};

// Death is recorded twice, as the runner's state and as a failed level, and both must be set by
// the touch itself.
TEST_P(LethalTagTest, Kills) {
    LoadLevel();
    Touch(Thing("Hazard", GetParam()));
    EXPECT_EQ(player().state, State::DEATH);
    EXPECT_TRUE(player().levelFailed);
    EXPECT_TRUE(ConsoleHas("Game Over"));
}

INSTANTIATE_TEST_SUITE_P(Hazards, LethalTagTest, ::testing::Values("triangle", "Obstacle"),
                         [](const auto& info) { return std::string(info.param); });

// Each tag differs from a working one only in the case of its first letter, and neither may have
// any effect.
TEST_F(PlayerContactTest, TagsAreComparedExactly) {
    LoadLevel();
    Touch(Thing("Hazard", "obstacle"));
    Touch(Thing("Note", "Banknote"));
    EXPECT_EQ(player().state, State::WALKING);
    EXPECT_EQ(wallet().coinsTotal, 0);
}

// The score is multiplied by prisoners + 1: 40 stays 40 with none rescued and becomes 40 * 3 = 120
// with two.
struct FinishCase {
    int prisoners;
    float scoreAfter;
    // "-" stands for a label that was left alone.
    const char* rescueLine;
    const char* shown;
};

class FinishTest : public PlayerContactTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishTest, DancesAndShowsTheScoreTimesRescuedPlusOne) {
    LoadLevel({{"RescuedPrisoners", GetParam().prisoners}});
    // A marker text, so that a label nobody wrote to can be told from one that was cleared.
    Get<engine::TextLabel>("/Canvas/RescueText").text = "-";
    game::Score::instance->score = 40;
    Touch(Thing("Finish", "Finish"));

    EXPECT_EQ(game::Score::instance->score, GetParam().scoreAfter);
    EXPECT_EQ(Get<engine::TextLabel>("/Canvas/RescueText").text, GetParam().rescueLine);
    engine::Vector3 facing = player().transform().forward();
    // The runner ends up facing -z, the opposite of the way a dropped box is put ahead.
    EXPECT_NEAR(facing.z, -1, 1e-5f);
    EXPECT_TRUE(anim().GetBool("isDancing"));
    EXPECT_TRUE(Get<engine::Animator>("/Helicopter").enabled());
    EXPECT_TRUE(player().playerWin);

    // The two steps bracket a delay of about two seconds: the score is still hidden at 1.9 and
    // shown by 2.1.
    StepSeconds(1.9f);
    EXPECT_EQ(Get<engine::TextLabel>("/Canvas/CurrentScore").text, "");
    StepSeconds(0.2f);
    EXPECT_EQ(Get<engine::TextLabel>("/Canvas/CurrentScore").text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Prisoners, FinishTest,
                         ::testing::Values(FinishCase{0, 40, "-", "+40"},
                                           FinishCase{2, 120, "Rescued 2 Hostages", "+120"}),
                         [](const auto& info) {
                             return std::to_string(info.param.prisoners) + "Rescued";
                         });

// Nothing marks the level as finished for the multiplier: with one prisoner, 10 becomes 20 and
// then 40.
TEST_F(PlayerContactTest, SecondFinishMultipliesAgain) {
    LoadLevel({{"RescuedPrisoners", 1}});
    game::Score::instance->score = 10;
    Touch(Thing("Finish", "Finish"));
    Touch(Thing("Finish2", "Finish"));
    EXPECT_EQ(game::Score::instance->score, 40);
}

TEST_F(PlayerContactTest, BoxIsCarriedAtTheJointPoint) {
    LoadLevel();
    engine::Collider& box = NewBox("Crate");
    engine::SceneObject& object = box.gameObject();
    Touch(box);
    EXPECT_EQ(player().state, State::JOGBOX);
    EXPECT_TRUE(anim().GetBool("JogBox"));
    EXPECT_EQ(player().attachedObject.Get(), &object);
    EXPECT_TRUE(ConsoleHas("Attached object: Crate"));
    EXPECT_FALSE(object.GetComponent<engine::Rigidbody>()->useGravity);
    // The box's collider is off while it is carried; the drop turns it on again.
    EXPECT_FALSE(box.enabled());
    EXPECT_EQ(object.transform().parent(), &Object("/Player/JointPoint").transform());
    // Equal world positions mean that the box sits on the joint with no offset of its own.
    EXPECT_EQ(object.transform().position(), Object("/Player/JointPoint").transform().position());
}

TEST_F(PlayerContactTest, DropZoneTakesTheBoxTwoUnitsAheadAndReportsMissionTwo) {
    LoadLevel();
    engine::Collider& box = NewBox("Crate");
    engine::SceneObject& object = box.gameObject();
    Touch(box);
    // Read before the drop, which is measured from where the box was carried and not from where it
    // was found.
    engine::Vector3 carriedAt = object.transform().position();
    Touch(Thing("Zone", "DropPlane"));

    EXPECT_EQ(player().state, State::IDLE);
    EXPECT_FALSE(anim().GetBool("isWalking"));
    EXPECT_EQ(player().collectedAmount, 1);
    EXPECT_TRUE(ConsoleHas("Attached object Now will detach!: Crate"));
    EXPECT_EQ(object.transform().parent(), nullptr);
    EXPECT_TRUE(object.GetComponent<engine::Rigidbody>()->useGravity);
    EXPECT_NEAR(glm::distance(object.transform().position(), carriedAt + engine::Vector3(0, 0, 2)),
                0, 1e-5f);
    EXPECT_TRUE(box.enabled());
    // The Box tag is what marks a thing for carrying, so the dropped box no longer counts as one.
    EXPECT_EQ(object.tag, "Untagged");
    EXPECT_FALSE(player().attachedObject);
    EXPECT_EQ(MissionTwoCleared(), 1);
}

// The zone stops the runner whether or not it carries anything, but only a delivered box counts
// for the mission.
TEST_F(PlayerContactTest, DropZoneWithoutABoxOnlyIdles) {
    LoadLevel();
    Touch(Thing("Zone", "DropPlane"));
    EXPECT_EQ(player().state, State::IDLE);
    EXPECT_EQ(player().collectedAmount, 0);
    EXPECT_EQ(MissionTwoCleared(), 0);
}

TEST_F(PlayerContactTest, SecondBoxReplacesTheCarriedOneWhichStaysAtTheJoint) {
    LoadLevel();
    engine::Collider& first = NewBox("First");
    engine::Collider& second = NewBox("Second");
    Touch(first);
    Touch(second);
    EXPECT_EQ(player().attachedObject.Get(), &second.gameObject());
    Touch(Thing("Zone", "DropPlane"));
    // The runner remembers one box. The drop releases the second; the first is no longer
    // referenced and stays a child of the joint.
    EXPECT_EQ(first.gameObject().transform().parent(), &Object("/Player/JointPoint").transform());
    EXPECT_EQ(second.gameObject().transform().parent(), nullptr);
}

TEST_F(PlayerContactTest, ThirdDropCompletesMissionTwoOnceAndTheFourthTwice) {
    LoadLevel();
    const std::string completed = "Mission MISSION2Completed";
    std::vector<int> completions;
    for (int k = 1; k <= 4; ++k) {
        Touch(NewBox("Box" + std::to_string(k)));
        Touch(Thing("Zone" + std::to_string(k), "DropPlane"));
        EXPECT_EQ(MissionTwoCleared(), k);
        // The count runs over the whole console, so the values add up: none after two drops, one
        // after the third, and two more after the fourth, which gives 3.
        completions.push_back(ConsoleCount(completed));
    }
    EXPECT_EQ(completions, (std::vector<int>{0, 0, 1, 3}));
    EXPECT_TRUE(Object("/Timeline0").activeSelf());
}

// Real contacts: the runner's kinematic trigger is moved onto a plank lying in the level.
TEST_F(PlayerContactTest, RunnerMovedOntoAPlankCollectsAndStacksIt) {
    // Built into the scene with its own trigger and Collectible, since here the physics has to
    // report the contact and no Touch is called.
    json plank = At(Node("PlankPickup", {{{"type", "BoxCollider"}, {"isTrigger", true}},
                                         {{"type", "Collectible"}}}),
                    {10, 0, 4});
    plank["tag"] = "plank";
    LoadLevel({}, {plank},
              {{{"type", "Rigidbody"}, {"isKinematic", true}},
               {{"type", "SphereCollider"}, {"isTrigger", true}}});
    int planks = wallet().planksTotal;
    // One step with the two apart and one after the move. The gain of exactly 1 over both means a
    // single pickup.
    StepPhysics();

    player().transform().SetPosition({10, 0, 4});
    StepPhysics();
    EXPECT_EQ(wallet().planksTotal, planks + 1);
    EXPECT_EQ(scene().FindPath("/PlankPickup"), nullptr);
    EXPECT_TRUE(ConsoleHas("ShowFeedbackTextForCollectible called"));
    EXPECT_EQ(player().GetChildCount(), 1);
    // The panel's own child plus the burst of seven icons.
    EXPECT_EQ(ChildrenOf("/Canvas/HUD/PlankPanel").size(), 1u + 7u);
    EXPECT_EQ(engine().errorCount(), 0);
}

}  // namespace
}  // namespace runner_test
