/*
 * Checks how a racer's progress becomes one number: laps count 1000 each, the current checkpoint
 * 100 times its number, and the distance from that checkpoint is added. The fixture lays gates
 * along z and moves the racer from place to place. Touches are handled by the physics step inside
 * MoveRacer, while the counter is read after a full Step.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/GameFixture.h"
#include "game/flow/CurrentCheckPoint.h"
#include "game/flow/GameManager.h"
#include "game/flow/RaceScene.h"
#include "game/flow/RankingSystem.h"
#include "support/ExpectNear.h"

namespace {

using namespace race_test;
using game::GameManager;
using game::RankingSystem;
using testing_support::ExpectNear;

class RankingSystemTest : public testing_support::GameFixture {
protected:
    // A racer first in the scene, so its first frame comes before the numbering's; then the
    // checkpoints along z from 10, 20 apart, the finish just before the first.
    void LoadTrack(int checkPoints = 3) {
        json objects = {RacerNode("Racer", {30, 0, 10}), GameManagerNode(), LevelLabel(),
                        Node("CheckPoints", {{{"type", "CheckPoints"}}}),
                        Gate("Finish", "Finish", {0, 0, 5})};
        // Names without numbers, so the CheckPoint1 to CheckPoint3 found later must come from the
        // numbering. There are four, which is the most that checkPoints may ask for.
        const char* names[] = {"Gate A", "Gate B", "Gate C", "Gate D"};
        for (int i = 0; i < checkPoints; ++i)
            objects.push_back(
                Gate(names[i], "CheckPoint", {0, 0, 10 + 20.0f * static_cast<float>(i)}));
        LoadScene({{"objects", objects}});
        Step();
    }
    RankingSystem& Racer() { return Get<RankingSystem>("/Racer"); }
    // Jumps without passing through what lies between, so a gate counts as touched when the racer
    // is put on it.
    void MoveRacer(const engine::Vector3& to) {
        Object("/Racer").transform().SetPosition(to);
        StepPhysics();
    }
};

TEST_F(RankingSystemTest, CheckPointsAreNamedAndNumberedInSceneOrderBeforeAnyRacerLooksUp) {
    LoadTrack();
    for (int n = 1; n <= 3; ++n) {
        engine::SceneObject& checkPoint = Object("/CheckPoint" + std::to_string(n));
        EXPECT_EQ(checkPoint.RequireComponent<game::CurrentCheckPoint>().currenctCheckNumber, n);
        ExpectNear(checkPoint.transform().position(), {0, 0, 20.0f * static_cast<float>(n) - 10});
    }
    EXPECT_EQ(scene().Find("Gate A"), nullptr);
    EXPECT_EQ(Racer().currectCheckPoint, 1);
    ExpectNear(Racer().checkPoint, {0, 0, 10});
    // The racer stands at x 30, well outside the gate's half width of 4, so it has checkpoint 1
    // without having touched it.
    EXPECT_FLOAT_EQ(Racer().counter, 130);  // checkpoint 1 and 30 units from it
    EXPECT_TRUE(Transcript("error").empty());
}

TEST_F(RankingSystemTest, CounterIsCheckPointTimesHundredPlusTheDistanceBeyondIt) {
    LoadTrack();
    MoveRacer({0, 0, 30});
    // 12.5 beyond the gate at z 30, which is checkpoint 2, makes 2 * 100 + 12.5.
    MoveRacer({0, 0, 42.5f});
    Step();
    EXPECT_EQ(Racer().currectCheckPoint, 2);
    EXPECT_FLOAT_EQ(Racer().distance, 12.5f);
    EXPECT_FLOAT_EQ(Racer().counter, 212.5f);
    // The last checkpoint touched counts, whatever its number: going back moves the value back.
    MoveRacer({0, 0, 10});
    MoveRacer({0, 0, 14});
    Step();
    EXPECT_EQ(Racer().currectCheckPoint, 1);
    EXPECT_FLOAT_EQ(Racer().counter, 104);
}

TEST_F(RankingSystemTest, EachFinishTouchAddsALapAndAPassAndLapsOutweighCheckPoints) {
    LoadTrack();
    MoveRacer({0, 0, 50});  // checkpoint 3
    for (int touch = 1; touch <= 2; ++touch) {
        MoveRacer({0, 0, 5});
        // Stepping aside to x 10 takes the racer out of the finish volume, so that the next move
        // onto it is a new touch.
        MoveRacer({10, 0, 5});
        EXPECT_EQ(Racer().lapCount, touch);
        EXPECT_EQ(GameManager::instance->pass, touch);
    }
    Step();
    // Two laps and checkpoint 3 give 2300, plus about 46.1 from the gate at z 50. The finish adds
    // laps but leaves the checkpoint as it was.
    EXPECT_NEAR(Racer().counter, 2300 + glm::distance(engine::Vector3(10, 0, 5), {0, 0, 50}), 1e-3);
}

}  // namespace
