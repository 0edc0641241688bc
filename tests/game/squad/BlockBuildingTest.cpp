#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameManager.h"
#include "game/runner/Player.h"
#include "game/runner/RunnerMover.h"
#include "game/squad/BuildTrigger.h"
#include "game/squad/SpawnManagerOnPoint.h"
#include "game/squad/SquadScene.h"
#include "game/squad/TowerController.h"
#include "game/squad/WorldController.h"
#include "support/CaseName.h"

namespace {

using namespace squad_test;
using testing_support::ExpectNear;

// Without a Rigidbody the blocks do not fall, so their positions can be compared with the grid at
// any later frame.
json BlockTemplate() {
    return Node("Block", {{{"type", "BoxCollider"}}});
}

class BlockGridTest : public SquadFixture {
protected:
    // Looks at roots only, so a block placed under a parent would not be counted.
    std::vector<engine::SceneObject*> Blocks() {
        std::vector<engine::SceneObject*> blocks;
        for (engine::Transform* root : scene().roots())
            if (root->gameObject().name.starts_with("V_")) blocks.push_back(&root->gameObject());
        return blocks;
    }
};

TEST_F(BlockGridTest, ASpawnerBuildsItsFullGridAtItsPlaceOneRowAFrame) {
    // The offset of 50 must leave no trace: the blocks are expected from the spawner's own
    // position, (10, 0, 5), onwards. No size is given, so the 2 by 2 by 2 grid comes from the
    // defaults.
    json spawner =
        Node("Spawner",
             {{{"type", "SpawnManagerOnPoint"}, {"block", "Block"}, {"offset", {50, 50, 50}}}});
    spawner["transform"] = {{"position", {10, 0, 5}}};
    LoadScenes({{{"objects", {spawner}}}}, {{"Block", BlockTemplate()}});
    std::vector<size_t> counts;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        counts.push_back(Blocks().size());
    }
    // Two blocks a frame for four frames make the 8 of the full grid, and the fifth frame shows
    // that building has ended.
    EXPECT_EQ(counts, (std::vector<size_t>{2, 4, 6, 8, 8}));
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            for (int z = 0; z < 2; ++z) {
                // The name holds the grid index, not the world position: V_1_0_1 stands at (11, 0,
                // 6).
                std::string name =
                    "V_" + std::to_string(x) + "_" + std::to_string(y) + "_" + std::to_string(z);
                ASSERT_EQ(RootsNamed(name).size(), 1u) << name;
                ExpectNear(RootsNamed(name)[0]->transform().position(),
                           {10.0f + x, 0.0f + y, 5.0f + z});
            }
}

TEST_F(BlockGridTest, AGridOfMoreThanTenThousandBlocksIsNotBuiltAndSaysSo) {
    json spawner = Node("Spawner", {{{"type", "SpawnManagerOnPoint"},
                                     {"block", "Block"},
                                     {"width", 2147483647},
                                     {"height", 2147483647},
                                     {"depth", 1}}});
    LoadScenes({{{"objects", {spawner}}}}, {{"Block", BlockTemplate()}});
    Step(3);
    EXPECT_TRUE(Blocks().empty());
    EXPECT_TRUE(ConsoleHas(
        "A block grid of 2147483647 x 2147483647 x 1 is more than 10000 blocks; none built"));
}

TEST_F(BlockGridTest, ARandomGridKeepsItsLowerLayersAndThinsTheTopTwo) {
    json controller = Node("World", {{{"type", "WorldController"},
                                      {"block", "Block"},
                                      {"width", 6},
                                      {"height", 4},
                                      {"depth", 6}}});
    LoadScenes({{{"objects", {controller}}}}, {{"Block", BlockTemplate()}});
    Step();
    auto& world = Get<game::WorldController>("/World");
    // BuildBlocksRandom yields a sequence that builds over several frames, so it has to be started
    // and then stepped before anything is counted.
    world.StartSequence(world.BuildBlocksRandom(100, 0, 0));
    Step(30);
    int lower = 0, upper = 0;
    for (engine::SceneObject* block : Blocks()) {
        engine::Vector3 p = block->transform().position();
        (p.y < 2 ? lower : upper) += 1;
        // The build was asked for at x = 100, so a block below that would have come from somewhere
        // else.
        EXPECT_GE(p.x, 100);
    }
    // Layers 0 and 1 lie below y = 2 and must be complete, 72 blocks.
    EXPECT_EQ(lower, 6 * 2 * 6);
    // Each of the 72 upper blocks stays with probability one half (the seed fixes the draw).
    EXPECT_GT(upper, 20);
    // With 72 even draws the mean is 36 and the standard deviation about 4.2, so the accepted 21
    // to 51 reaches some 3.5 deviations to either side.
    EXPECT_LT(upper, 52);
}

// Block building on the shipped battlefield, which has the controller, the effects and the runner.
class ShippedBlocksTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        LoadMode(std::filesystem::path(ARCADE_ASSETS_DIR) / "squad");
        Step();
    }
};

TEST_F(ShippedBlocksTest, ThePlayerPassingAGateRaisesOneTurnedBlockThatWobblesAndBumpsTheCamera) {
    // The gate stands at y = 0 and its offset adds 1, so the block rises at (2, 1, 7). Here the
    // name V_2_1_7 does match the world position.
    engine::SceneObject& gate = scene().CreateObject("Gate");
    gate.transform().SetPosition({2, 0, 7});
    auto& trigger = gate.AddComponent<game::BuildTrigger>();
    trigger.unitOffsetY = 1;
    engine::SceneObject& player = Object("/Player");
    trigger.OnTriggerEnter(*player.GetComponent<engine::Collider>());
    EXPECT_TRUE(ConsoleHas("BuildTrigger collided with: Player"));
    std::vector<engine::SceneObject*> blocks = RootsNamed("V_2_1_7");
    ASSERT_EQ(blocks.size(), 1u);
    ExpectNear(blocks[0]->transform().position(), {2, 1, 7});
    ExpectNear(blocks[0]->transform().eulerAngles(), {0, 45, 0}, 1e-3f);

    // At rest the main camera sits exactly on the live virtual camera, so the gap between the two
    // measures the bump.
    engine::Camera& camera = *engine::FindMainCamera(scene());
    engine::VirtualCamera& rig = *engine::FindLiveVirtualCamera(scene());
    Step(3);
    EXPECT_NE(blocks[0]->transform().localScale(), engine::Vector3(1));  // wobbling
    EXPECT_GT(glm::distance(camera.transform().position(), rig.transform().position()),
              1e-3f);  // bumped
    // Wobble and bump must both end by themselves, back at scale 1 and with no gap left, so that
    // repeated gates do not add up.
    StepSeconds(0.6f);
    ExpectNear(blocks[0]->transform().localScale(), {1, 1, 1});
    EXPECT_LT(glm::distance(camera.transform().position(), rig.transform().position()), 1e-4f);

    // Carries the runner's tag but is not the runner, and the gate must not report the runner a
    // second time.
    engine::SceneObject& impostor = scene().CreateObject("Walker");
    impostor.tag = "Player";
    auto& collider = impostor.AddComponent<engine::BoxCollider>();
    trigger.OnTriggerEnter(collider);
    EXPECT_EQ(ConsoleCount("BuildTrigger collided with: Player"), 1);
}

TEST_F(ShippedBlocksTest, ABlockNameWritesEachNumberInGeneralFormat) {
    // A fraction stays as 1.5 and whole numbers get no decimals; std::to_string on a float would
    // write 1.500000 and change the name.
    game::WorldController::instance->GenerateBlocks(1.5f, 0, -3);
    EXPECT_EQ(RootsNamed("V_1.5_0_-3").size(), 1u);
}

TEST_F(ShippedBlocksTest, ARunnerEnteringTheTowerLosesTheLevel) {
    auto& tower = Get<game::TowerController>("/Lane/Tower");
    engine::SceneObject& player = Object("/Player");
    tower.OnTriggerEnter(*player.GetComponent<engine::Collider>());
    EXPECT_TRUE(ConsoleHas("Triggered Tower/Runner"));
    EXPECT_TRUE(game::Player::instance->levelFailed);
    // The level counts as failed within the call, but the lose view is checked only after a frame.
    Step();
    EXPECT_TRUE(IsShown("/Canvas/LoseView"));
}

// Where across its lane the runner meets the finish, as a share of how far it may steer.
struct LaneCase {
    const char* name;
    float share;
};

class ShippedLaneFinish : public ShippedBlocksTest, public testing::WithParamInterface<LaneCase> {};

// The finish spans all the lane the runner can reach: wherever it runs in, it stops there for
// good, and its instructions make way for the battle.
TEST_P(ShippedLaneFinish, TheRunnerStopsAtTheFinishWhereverItMeetsIt) {
    const engine::Vector3 finish = PositionOf("/Lane/Finish");
    const float reach = Get<game::RunnerMover>("/Player").trackHalfWidth;
    Click("/Canvas/MainMenuView/PlayButton");
    Step();
    EXPECT_TRUE(IsShown("/Canvas/HUD/StatusMenu"));
    const float x = finish.x + GetParam().share * reach;
    // Half a second away, past the tower.
    Object("/Player").transform().SetPosition({x, 0, finish.z - 3});
    StepSeconds(2);
    const engine::Vector3 stopped = PositionOf("/Player");
    EXPECT_NEAR(stopped.x, x, 1e-4f);
    EXPECT_LT(stopped.z, finish.z);
    EXPECT_GT(stopped.z, finish.z - 1.5f);
    EXPECT_TRUE(game::Player::instance->playerWin);
    EXPECT_FALSE(IsShown("/Canvas/HUD/StatusMenu"));
    EXPECT_EQ(ConsoleCount("Any-VolumeTrigger collided with: PlayerPlayer State: WALKING"), 1);
    StepSeconds(1);
    ExpectNear(PositionOf("/Player"), stopped);
}

// The two edges are what prove the width: a finish too narrow for the lane would still pass in the
// middle.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLaneFinish,
                         testing::Values(LaneCase{"LeftEdge", -1}, LaneCase{"Middle", 0},
                                         LaneCase{"RightEdge", 1}),
                         testing_support::CaseName());

}  // namespace
