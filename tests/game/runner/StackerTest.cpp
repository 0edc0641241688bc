// The stacker on its own: what touches it tagged "Stackable" grows its stack, through the
// physics of a loaded scene.
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/runner/Stacker.h"
#include "support/ExpectNear.h"
#include "support/SceneObjects.h"

namespace {

using nlohmann::json;
using testing_support::Node;
using testing_support::Vec;

const engine::Vector3 kStackerAt{2, 1, 3};

json Placed(json node, const engine::Vector3& at) {
    node["transform"] = {{"position", Vec(at)}};
    return node;
}

// A small volume far from the stacker; tests move it in to make it touch.
json Item(const std::string& name, const std::string& tag, float x) {
    json item = Placed(Node(name, {{{"type", "SphereCollider"}, {"radius", 0.2}}}), {x, 1, -20});
    item["tag"] = tag;
    return item;
}

class StackerTest : public testing_support::GameFixture {
protected:
    void LoadStacker(bool vertical) {
        json stacker = {{"type", "Stacker"},
                        {"stackObject", "Piece"},
                        {"stackSpacing", 0.5},
                        {"vertical", vertical}};
        json objects = {
            Placed(Node("Stacker",
                        {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                         {{"type", "BoxCollider"}, {"isTrigger", true}},
                         stacker}),
                   kStackerAt),
            Item("Item1", "Stackable", 0), Item("Item2", "Stackable", 2),
            Item("Item3", "Stackable", 4), Item("Stranger", "Untagged", 6)};
        LoadScenes({{{"objects", objects}}}, {{"Piece", Node("Piece")}});
        Step();
    }

    // Moves the item onto the stacker and lets physics see it.
    void Touch(const std::string& name) {
        Object("/" + name).transform().SetPosition(kStackerAt);
        StepPhysics();
    }

    std::vector<engine::SceneObject*> Pieces() {
        std::vector<engine::SceneObject*> pieces;
        for (engine::Transform* child : Object("/Stacker").transform().children())
            pieces.push_back(&child->gameObject());
        return pieces;
    }

    game::Stacker& stacker() { return Get<game::Stacker>("/Stacker"); }
};

TEST_F(StackerTest, EachStackableItemGoesAndAPieceRisesAboveTheLast) {
    LoadStacker(false);
    for (const char* item : {"Item1", "Item2", "Item3"}) Touch(item);
    std::vector<engine::SceneObject*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    // Levels 1, 2 and 3 at 0.5 apart, in world space, kept when they joined the stacker.
    for (size_t i = 0; i < pieces.size(); ++i)
        testing_support::ExpectNear(pieces[i]->transform().position(),
                                    kStackerAt + engine::Vector3(0, 0.5f * (i + 1), 0));
    EXPECT_EQ(stacker().stackObj.Get(), pieces.back());
    EXPECT_FLOAT_EQ(stacker().lastStack, 4);
    for (const char* item : {"/Item1", "/Item2", "/Item3"}) EXPECT_FALSE(Object(item).activeSelf());
    EXPECT_EQ(ConsoleCount("Stackable collided"), 3);
}

TEST_F(StackerTest, SomethingNotStackableIsLeftAlone) {
    for (bool vertical : {false, true}) {
        LoadStacker(vertical);
        Touch("Stranger");
        EXPECT_TRUE(Object("/Stranger").activeSelf());
        EXPECT_TRUE(Pieces().empty());
        EXPECT_EQ(Object("/Stacker").transform().localScale(), engine::Vector3(1, 1, 1));
        EXPECT_FALSE(ConsoleHas("Stackable collided"));
    }
}

TEST_F(StackerTest, VerticalModeWidensTheObjectAndSpawnsNothing) {
    LoadStacker(true);
    Touch("Item1");
    Touch("Item2");
    EXPECT_EQ(Object("/Stacker").transform().localScale(), engine::Vector3(3, 1, 1));
    EXPECT_FALSE(Object("/Item1").activeSelf());
    // Without a piece the reaction ends at the scale: no level is counted and nothing said.
    EXPECT_TRUE(Pieces().empty());
    EXPECT_TRUE(RootsNamed("Piece").empty());
    EXPECT_FLOAT_EQ(stacker().lastStack, 1);
    EXPECT_FALSE(ConsoleHas("Stackable collided"));
    EXPECT_EQ(engine().errorCount(), 0);
}

}  // namespace
