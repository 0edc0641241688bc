/*
 * Covers the stack the runner carries: where pieces are placed, which piece a pickup turns into,
 * and how pieces leave again. Pickups are handed straight to HandleStacking, with no physics
 * contact involved, and the resulting pieces are read as children of "/Player/Stack". Removing
 * pieces also spends planks, so those tests follow the wallet as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/runner/Collectible.h"
#include "game/runner/RunnerScene.h"
#include "support/CaseName.h"

namespace runner_test {
namespace {

class StackingTest : public RunnerFixture {
protected:
    // A pickup named `name`, stacked the way its pickup event would.
    engine::SceneObject& Stack(const std::string& name) {
        auto& pickup = Thing(name, "Untagged").gameObject().AddComponent<game::Collectible>();
        player().HandleStacking(&pickup);
        // `go` refers to the newest piece, so it must be read right after the call; the next
        // pickup replaces it.
        return *player().go;
    }
    // Local heights in child order, bottom piece first, so the runner's own position does not
    // matter.
    std::vector<float> Heights() {
        std::vector<float> heights;
        for (engine::SceneObject* piece : ChildrenOf("/Player/Stack"))
            heights.push_back(piece->transform().localPosition().y);
        return heights;
    }
};

TEST_F(StackingTest, PiecesRiseByOffset) {
    LoadLevel();
    for (int i = 0; i < 3; ++i) Stack("Crate");
    EXPECT_EQ(Heights(), (std::vector<float>{0, 0.5f, 1.0f}));
    EXPECT_EQ(player().GetChildCount(), 3);
    EXPECT_EQ(player().go.Get(), ChildrenOf("/Player/Stack").back());
}

// The hit is used up by the next pickup: the third piece lands at 1.5 instead of 1.0. The fourth
// follows at 2.0, one normal step of 0.5 higher, so the gap is added once and then kept.
TEST_F(StackingTest, AConsumedHitLiftsLaterPiecesOnce) {
    LoadLevel();
    Stack("Crate");
    Stack("Crate");
    player().HandleHit();
    player().HandleHit();  // two hits before a pickup count once
    Stack("Crate");
    Stack("Crate");
    EXPECT_EQ(Heights(), (std::vector<float>{0, 0.5f, 1.5f, 2.0f}));
    EXPECT_EQ(player().hitCount, 1);
    EXPECT_FALSE(player().hit);
}

TEST_F(StackingTest, PieceKeepsTheTemplatesPlaceInTheHolder) {
    LoadLevel();
    // With the runner turned, a piece that kept its world rotation on joining the holder would
    // show a local rotation and fail the last check.
    Object("/Player").transform().SetLocalEulerAngles({0, 90, 0});
    engine::SceneObject& piece = Stack("Crate");
    EXPECT_EQ(piece.transform().parent(), &Object("/Player/Stack").transform());
    EXPECT_EQ(piece.transform().localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(piece.transform().localScale(), engine::Vector3(1, 1, 1));
    // An absolute w of 1 means no rotation, whichever sign the quaternion has.
    EXPECT_NEAR(std::abs(piece.transform().localRotation().w), 1, 1e-6f);
}

struct PieceCase {
    const char* pickupName;
    const char* piece;
};

class PieceChoiceTest : public StackingTest, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(PieceChoiceTest, ByNamePrefix) {
    LoadLevel();
    EXPECT_EQ(Stack(GetParam().pickupName).name, GetParam().piece);
}

// Matching is case sensitive: "Candy" gives cardboard but "candy" does not. Names that match no
// other prefix, such as "Plank", fall back to the crate piece.
INSTANTIATE_TEST_SUITE_P(
    Names, PieceChoiceTest,
    ::testing::Values(PieceCase{"Crate3", "CratePiece"}, PieceCase{"Candy", "CardboardPiece"},
                      PieceCase{"IceCube", "IcePiece"}, PieceCase{"candy", "CratePiece"},
                      PieceCase{"ice", "CratePiece"}, PieceCase{"Plank", "CratePiece"}),
    [](const auto& info) { return std::string(info.param.pickupName); });

TEST_F(StackingTest, OnlyCratesSayTheyEnteredTheTrigger) {
    LoadLevel();
    Stack("Candy");
    EXPECT_FALSE(ConsoleHas("Pickup Crate trigger enter"));
    Stack("Crate");
    EXPECT_TRUE(ConsoleHas("Pickup Crate trigger enter"));
}

TEST_F(StackingTest, DestackingFliesTheTopPiecesToThePanelAndSpendsTheFullCount) {
    LoadLevel();
    engine::SceneObject& bottom = Stack("Crate");
    engine::SceneObject& top = Stack("Candy");
    int planks = wallet().planksTotal;

    // Asks for 3 with only 2 pieces stacked: both leave, and the wallet still pays 3.
    player().HandleDeStacking(3);
    EXPECT_EQ(player().GetChildCount(), 0);
    EXPECT_EQ(top.transform().parent(), nullptr);
    EXPECT_EQ(bottom.transform().parent(), nullptr);
    std::vector<std::string> detached;
    for (const std::string& line : ConsoleLines())
        if (line.rfind("Detached child: ", 0) == 0) detached.push_back(line);
    // The last piece stacked is detached first.
    EXPECT_EQ(detached, (std::vector<std::string>{"Detached child: CardboardPiece",
                                                  "Detached child: CratePiece"}));
    EXPECT_EQ(wallet().planksTotal, planks - 3);
    EXPECT_EQ(store().GetInt("Plank"), planks - 3);

    engine::Vector3 target = Object("/Canvas/HUD/PlankPanel").transform().position();
    float start = glm::distance(top.transform().position(), target);
    // After 0.25 seconds the piece has covered more than half the way without arriving; by 0.55
    // seconds both pieces are gone from the scene.
    StepSeconds(0.25f);
    float halfway = glm::distance(top.transform().position(), target);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, start / 2);
    StepSeconds(0.3f);
    EXPECT_EQ(scene().FindPath("/CardboardPiece"), nullptr);
    EXPECT_EQ(scene().FindPath("/CratePiece"), nullptr);
}

TEST_F(StackingTest, DestackingAnEmptyStackStillSpends) {
    LoadLevel();
    int planks = wallet().planksTotal;
    player().HandleDeStacking(2);
    EXPECT_EQ(wallet().planksTotal, planks - 2);
}

TEST_F(StackingTest, RunnerWithoutAStackHolderStopsBeforeAnythingIsSpawned) {
    LoadLevel();
    auto& pickup = Thing("Crate", "Untagged").gameObject().AddComponent<game::Collectible>();
    // Loops over a copy of the child list, because SetParent(nullptr) removes entries from the
    // runner's own list during the loop.
    for (engine::Transform* child :
         std::vector<engine::Transform*>(player().transform().children()))
        child->SetParent(nullptr);
    int planks = wallet().planksTotal;
    EXPECT_THROW(player().HandleStacking(&pickup), engine::MissingReferenceError);
    EXPECT_THROW(player().HandleDeStacking(1), engine::MissingReferenceError);
    // Both calls threw before changing anything: no piece was recorded and no plank was spent.
    EXPECT_FALSE(player().go);
    EXPECT_EQ(wallet().planksTotal, planks);
}

}  // namespace
}  // namespace runner_test
