/*
 * Exercises a cut that replaces a lying cylinder with two shorter ones, first by calling the
 * cutter directly and then through simulated contact with a saw. Scenes are assembled as JSON,
 * loaded by the fixture and advanced by explicit steps. The resulting pieces are found by their
 * root name "Cylinder" and sorted by x, so that expectations can speak of a left and a right
 * piece. Cases in which no cut may happen check that the log is still there and no piece exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/GameFixture.h"
#include "game/level/Cutter.h"
#include "game/level/Saw.h"
#include "support/CaseName.h"
#include "support/ExpectNear.h"
#include "support/SceneObjects.h"

namespace level_test {
namespace {

using json = nlohmann::json;
using engine::Vector3;
using testing_support::ExpectNear;
using testing_support::Node;
using testing_support::Vec;

// Shared by the log's JSON and the check on the pieces, so a piece passes only if it took over the
// colour of the log it came from.
const engine::Color kWood{0.6f, 0.4f, 0.2f, 1};

// A cylinder lying along x: its local y turned onto x, its local scale y its half-length.
json Log(const std::string& name, const Vector3& at, float halfLength, bool renderer = true) {
    // The collider is 2 long on local y, so a scale of halfLength there gives a body 2 *
    // halfLength long. The unequal 0.8 and 0.6 across it would reveal swapped axes.
    json components = {{{"type", "MeshCollider"}, {"size", {1, 2, 1}}}, {{"type", "Rigidbody"}}};
    if (renderer)
        components.push_back({{"type", "MeshRenderer"},
                              {"shape", "cylinder"},
                              {"color", {kWood.r, kWood.g, kWood.b, kWood.a}}});
    json log = Node(name, components);
    log["transform"] = {
        {"position", Vec(at)}, {"rotation", {0, 0, -90}}, {"scale", Vec({0.8f, halfLength, 0.6f})}};
    return log;
}

json Blade(const Vector3& at) {
    json blade = Node("Blade", {{{"type", "BoxCollider"}, {"size", {0.1, 1, 1}}},
                                {{"type", "Rigidbody"}, {"isKinematic", true}},
                                {{"type", "Saw"}}});
    blade["transform"] = {{"position", Vec(at)}};
    return blade;
}

class CutterTest : public testing_support::GameFixture {
protected:
    // The first frame runs here, so a log with nothing below it has already begun to fall when a
    // test body starts.
    void LoadLogs(json objects) {
        LoadScene({{"objects", std::move(objects)}});
        Step();
    }
    // The two pieces a cut made, left one first.
    std::vector<engine::SceneObject*> Pieces() {
        // Sorting is needed because the order in which the cut creates its pieces is not something
        // the tests rely on.
        std::vector<engine::SceneObject*> pieces = RootsNamed("Cylinder");
        std::sort(pieces.begin(), pieces.end(), [](auto* a, auto* b) {
            return a->transform().position().x < b->transform().position().x;
        });
        return pieces;
    }
    // Needs a "/Knife" in the loaded scene. The knife is a bare node, so it is purely a position
    // and cannot touch the log.
    void Cut(const std::string& log, const Vector3& cutter) {
        Object("/Knife").transform().SetPosition(cutter);
        game::Cutter::Cut(Object(log).transform(), Object("/Knife").transform());
    }
};

TEST_F(CutterTest, TheCutMakesTwoBodiesThatSpanTheCylinderDividedAtTheCutter) {
    LoadLogs({Log("Log", {0, 5, 3}, 2), Node("Knife")});
    Object("/Log").transform().SetPosition({0, 5, 3});  // where it fell from in the first frame
    Cut("/Log", {1, 9, -4});                            // only the cutter's x counts
    std::vector<engine::SceneObject*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    // The log spans x from -2 to 2. Cut at 1, the left part runs from -2 to 1, with centre -0.5
    // and half-length 1.5, and the right part from 1 to 2, with centre 1.5 and half-length 0.5.
    ExpectNear(pieces[0]->transform().position(), {-0.5f, 5, 3}, 1e-5f);
    ExpectNear(pieces[0]->transform().localScale(), {0.8f, 1.5f, 0.6f});
    ExpectNear(pieces[1]->transform().position(), {1.5f, 5, 3}, 1e-5f);
    ExpectNear(pieces[1]->transform().localScale(), {0.8f, 0.5f, 0.6f});
    for (engine::SceneObject* piece : pieces) {
        // The log's -90 degrees about z reads back as 270.
        ExpectNear(piece->transform().eulerAngles(), {0, 0, 270}, 1e-2f);
        auto& renderer = piece->RequireComponent<engine::MeshRenderer>();
        EXPECT_EQ(renderer.shape, engine::MeshShape::Cylinder);
        EXPECT_EQ(renderer.color, kWood);
        EXPECT_EQ(piece->RequireComponent<engine::Rigidbody>().mass, 100);
        EXPECT_TRUE(piece->RequireComponent<engine::MeshCollider>().enabled());
    }
    // The pieces can be read straight after the cut, but the log is looked for only once a frame
    // has run.
    Step();
    EXPECT_EQ(scene().FindPath("/Log"), nullptr);
    // Each piece is a body of its own and falls.
    StepSeconds(0.5f);
    for (engine::SceneObject* piece : Pieces()) EXPECT_LT(piece->transform().position().y, 4);
}

struct EndCase {
    const char* name;
    float cutterX;
};

class CutAtTheEnds : public CutterTest, public testing::WithParamInterface<EndCase> {};

// Half-length 2 at x = 0: a cut at an end or past it would leave a piece of no length.
TEST_P(CutAtTheEnds, LeavesTheCylinderWhole) {
    LoadLogs({Log("Log", {0, 5, 3}, 2), Node("Knife")});
    Cut("/Log", {GetParam().cutterX, 5, 3});
    Step();
    EXPECT_NE(scene().FindPath("/Log"), nullptr);
    EXPECT_TRUE(Pieces().empty());
}

// With ends at -2 and 2, the table holds both exact ends as well as points beyond them, so a
// comparison that let the end itself through would fail.
INSTANTIATE_TEST_SUITE_P(Table, CutAtTheEnds,
                         testing::Values(EndCase{"RightEnd", 2}, EndCase{"PastTheRightEnd", 3},
                                         EndCase{"LeftEnd", -2}, EndCase{"FarLeft", -10}),
                         testing_support::CaseName());

TEST_F(CutterTest, WithoutAMeshRendererTheCutStopsBeforeRemovingTheObject) {
    LoadLogs({Log("Log", {0, 5, 3}, 2, false), Node("Knife")});
    // Throwing is not enough: the checks below also require that the log survives and no
    // half-finished piece is left behind.
    EXPECT_THROW(Cut("/Log", {0.5f, 5, 3}), engine::MissingReferenceError);
    Step();
    EXPECT_NE(scene().FindPath("/Log"), nullptr);
    EXPECT_TRUE(Pieces().empty());
}

// Through the physics: a saw lowered onto a log lying on the ground cuts it there, once.
TEST_F(CutterTest, ASawCutsTheFirstLogItTouchesAtItsXAndNoMore) {
    json ground = Node("Ground", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}});
    ground["transform"] = {{"position", {0, -0.5, 0}}};
    LoadLogs(
        {ground, Log("Log", {0, 0.4f, 0}, 2), Log("Other", {0, 0.4f, 4}, 2), Blade({0.7f, 2, 0})});
    StepSeconds(0.3f);  // the logs settle
    engine::SceneObject& blade = Object("/Blade");
    // The blade's lower edge starts at 1.5 and the log's top is at 0.8, so at 0.05 a step contact
    // comes after about 14 steps. The limit of 40 ends the loop if no cut happens, and the
    // assertion after it then fails.
    for (int i = 0; i < 40 && !Get<game::Saw>("/Blade").cutted; ++i) {
        blade.transform().Translate({0, -0.05f, 0});
        StepPhysics();
    }
    ASSERT_TRUE(Get<game::Saw>("/Blade").cutted);
    Step();
    EXPECT_EQ(scene().FindPath("/Log"), nullptr);
    std::vector<engine::SceneObject*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    // Cut at 0.7, the halves are (0.7 + 2) / 2 = 1.35 and (2 - 0.7) / 2 = 0.65 long; the tolerance
    // allows for drift while settling.
    EXPECT_NEAR(pieces[0]->transform().localScale().y, (0.7f + 2) / 2, 0.01f);
    EXPECT_NEAR(pieces[1]->transform().localScale().y, (2 - 0.7f) / 2, 0.01f);

    // Pushed onto the other log, it cuts nothing more.
    blade.transform().SetPosition({0.7f, 0.4f, 4});
    StepPhysics(5);
    EXPECT_NE(scene().FindPath("/Other"), nullptr);
    EXPECT_EQ(RootsNamed("Cylinder").size(), 2u);
}

}  // namespace
}  // namespace level_test
