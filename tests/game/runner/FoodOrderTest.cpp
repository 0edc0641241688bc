/*
 * Tests a customer's speech bubble, which orders a food and judges the crate it is given, and a
 * chat bubble that shows a mood icon and faces the camera. One scene holds both, and each food
 * also has a template from which its picture is made. Loading binds the references, while the
 * first Step writes the greeting and sets the icon, so most tests call Load and then Step before
 * they act. An order is an index into the list of foods, and the verdict shows in the label's text
 * and the last console line.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameFixture.h"
#include "game/runner/ChatBubble.h"
#include "game/runner/Crate.h"
#include "game/runner/CustomerController.h"
#include "game/runner/SpeechBubble.h"
#include "support/CaseName.h"
#include "support/SceneObjects.h"

namespace {

using game::ChatBubble;
using game::SpeechBubble;
using nlohmann::json;

const engine::Vector3 kBubble{2, 1, 3};
// Away from the chat bubble on all three axes, so facing it takes a tilt as well as a turn.
const engine::Vector3 kCamera{0, 5, -10};
// The position in this list is the order number. The same names serve as the bubble's foods and as
// the template names.
const char* kFoods[] = {"Burger", "Cake", "IceCream"};

json Child(const std::string& name, const std::string& type) {
    return {{"name", name}, {"components", {{{"type", type}}}}};
}

// A main camera, a customer with a speech bubble ordering from three foods, and a chat bubble.
json FoodScene(json chatChildren) {
    // The label sits on the same object as the speech bubble, so "text" points back at the
    // customer itself.
    json customer = {{"name", "Customer"},
                     {"transform", {{"position", {kBubble.x, kBubble.y, kBubble.z}}}},
                     {"components",
                      {{{"type", "RichTextLabel"}},
                       {{"type", "SpeechBubble"}, {"text", "/Customer"}, {"foods", kFoods}},
                       {{"type", "Animator"}},
                       {{"type", "CustomerController"}}}}};
    json chat = {{"name", "Chat"},
                 {"transform", {{"position", {kBubble.x, kBubble.y + 2, kBubble.z}}}},
                 {"components",
                  {{{"type", "ChatBubble"},
                    {"happyIconSprite", "happy"},
                    {"neutralIconSprite", "neutral"},
                    {"angryIconSprite", "angry"}}}},
                 {"children", std::move(chatChildren)}};
    return {{"objects", {customer, chat, testing_support::CameraObject(kCamera)}}};
}

// The full set of children a chat bubble binds to; one test loads a shorter list to see where
// binding stops.
json ChatChildren() {
    return {Child("Background", "SpriteRenderer"), Child("Icon", "SpriteRenderer"),
            Child("Text", "RichTextLabel")};
}

class FoodOrderTest : public testing_support::GameFixture {
protected:
    // Runs no frame: afterwards the references are bound, but the customer's label is still empty.
    void Load(json chatChildren = ChatChildren()) {
        std::vector<std::pair<std::string, json>> templates;
        // InitializeOrder makes the picture from the template that bears the food's name, so every
        // food needs one.
        for (const char* food : kFoods) templates.push_back({food, {{"name", food}}});
        LoadScenes({FoodScene(std::move(chatChildren))}, templates);
    }

    SpeechBubble& bubble() { return Get<SpeechBubble>("/Customer"); }
    ChatBubble& chat() { return Get<ChatBubble>("/Chat"); }
    std::string BubbleText() { return Get<engine::RichTextLabel>("/Customer").text; }

    // Makes a new object on each call. The name is all that sets one crate apart from another
    // here.
    game::Crate& CrateNamed(const std::string& name) {
        return scene().CreateObject(name).AddComponent<game::Crate>();
    }
};

TEST_F(FoodOrderTest, BubbleAnnouncesNewTilesOnItsFirstFrameAndExpectsOrderZero) {
    Load();
    EXPECT_EQ(BubbleText(), "");
    Step();
    EXPECT_EQ(BubbleText(), "<size=8>New tiles!! <sprite=2> <sprite=2>");
    EXPECT_EQ(bubble().currentfoodIndex, 0);
}

// One order, one crate name, and the label text and console line that the verdict must leave.
struct JudgeCase {
    int order;
    const char* crate;
    const char* text;
    const char* line;
};

class JudgeTest : public FoodOrderTest, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(JudgeTest, ByOrderAndCrateName) {
    Load();
    // The first frame has to pass before judging, because its greeting goes to the same label as
    // the verdict.
    Step();
    bubble().currentfoodIndex = GetParam().order;
    bubble().HandlePoints(&CrateNamed(GetParam().crate));
    EXPECT_EQ(BubbleText(), GetParam().text);
    EXPECT_EQ(ConsoleLines().back(), GetParam().line);
}

const char* kGood = "Good food ordered well done !!!!";
const char* kBad = "Not Matched food ordered!";
const char* kWrong = "<size=8>Wrong Order <sprite=11>";

// The crate's name is not compared with the food's: order 0 is "Burger" in the list but accepts
// "Hamburger", and order 1 accepts "Candy" as well as "Cake". Case counts, and "Ha" alone is too
// little. Order 3, past the last food, is answered as a wrong order and doesn't throw.
INSTANTIATE_TEST_SUITE_P(
    Orders, JudgeTest,
    ::testing::Values(JudgeCase{0, "Hamburger", "<size=8>Thanks!! <sprite=2> <sprite=2>", kGood},
                      JudgeCase{0, "Cake", kWrong, kBad},
                      JudgeCase{1, "Cake", "<size=8>Thanks!! <sprite=12> <sprite=12>", kGood},
                      JudgeCase{1, "Candy", "<size=8>Thanks!! <sprite=12> <sprite=12>", kGood},
                      JudgeCase{2, "Cake", kWrong, kBad},
                      JudgeCase{2, "IceCream", "<size=8>Thanks!! <sprite=13> <sprite=13>", kGood},
                      JudgeCase{1, "IceCream", kWrong, kBad},
                      JudgeCase{0, "hamburger", kWrong, kBad}, JudgeCase{0, "Ha", kWrong, kBad},
                      JudgeCase{3, "Hamburger", kWrong, kBad}),
    [](const auto& info) { return "Order" + std::to_string(info.param.order) + info.param.crate; });

TEST_F(FoodOrderTest, InitializeOrderDrawsEveryOrderAndShowsItsPictureBeforeTheBubble) {
    Load();
    Step();
    // With the customer turned, an offset or rotation taken in its local space would show: 0.1
    // along its own z would then lie along the world's x.
    Object("/Customer").transform().SetEulerAngles({0, 90, 0});
    std::set<int> drawn;
    // If the draws are even, thirty of them miss one of the three foods about once in 64,000 runs.
    for (int i = 0; i < 30; ++i) {
        bubble().InitializeOrder();
        int order = bubble().currentfoodIndex;
        ASSERT_GE(order, 0);
        ASSERT_LT(order, 3);
        drawn.insert(order);
        engine::Transform& customer = Object("/Customer").transform();
        // Earlier pictures are not removed, so the newest one is child i.
        ASSERT_EQ(customer.childCount(), i + 1);
        engine::Transform& picture = customer.GetChild(i);
        EXPECT_EQ(picture.gameObject().name, kFoods[order]);
        EXPECT_NEAR(glm::distance(picture.position(), kBubble + engine::Vector3(0, 0, -0.1f)), 0,
                    1e-5f);
        // A w of 1 or -1 both mean no rotation: the picture stays square to the world although its
        // parent is turned.
        EXPECT_NEAR(std::abs(picture.rotation().w), 1, 1e-5f);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

TEST_F(FoodOrderTest, InitializeOrderWithoutFoodsLeavesTheOrderAlone) {
    Load();
    Step();
    bubble().foods.clear();
    bubble().currentfoodIndex = 2;
    // The throw comes before anything changes: the old order stays and no picture is added.
    EXPECT_THROW(bubble().InitializeOrder(), std::out_of_range);
    EXPECT_EQ(bubble().currentfoodIndex, 2);
    EXPECT_EQ(Object("/Customer").transform().childCount(), 0);
}

TEST_F(FoodOrderTest, ChatBubbleShowsAngerAndTurnsToTheCameraOnce) {
    Load();
    // Checked before any Step, as loading alone must bind these three.
    EXPECT_EQ(chat().backgroundSpriteRenderer.Get(),
              &Get<engine::SpriteRenderer>("/Chat/Background"));
    EXPECT_EQ(chat().iconSpriteRenderer.Get(), &Get<engine::SpriteRenderer>("/Chat/Icon"));
    EXPECT_EQ(chat().textLabel.Get(), &Get<engine::RichTextLabel>("/Chat/Text"));
    Step();
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Chat/Icon").sprite, "angry");
    engine::Transform& t = Object("/Chat").transform();
    engine::Vector3 towardsCamera = glm::normalize(kCamera - t.position());
    // Two unit vectors have a dot product of 1 only when they point the same way.
    EXPECT_NEAR(glm::dot(t.forward(), towardsCamera), 1, 1e-5f);
    EXPECT_NEAR(t.right().y, 0, 1e-5f);  // upright, not rolled
    EXPECT_GT(t.up().y, 0);

    engine::Quaternion turned = t.rotation();
    // The camera moves after the first frame. A bubble that followed it would turn again on the
    // next step, so the rotation must stay exactly equal.
    Object("/Camera").transform().SetPosition({20, 0, 0});
    Step();
    EXPECT_EQ(t.rotation(), turned);
}

TEST_F(FoodOrderTest, IconSpriteByMood) {
    Load();
    Step();
    using Icon = ChatBubble::IconType;
    EXPECT_EQ(chat().GetIconSprite(Icon::Happy), "happy");
    EXPECT_EQ(chat().GetIconSprite(Icon::Neutral), "neutral");
    EXPECT_EQ(chat().GetIconSprite(Icon::Angry), "angry");
    // A value outside the enum falls back to the happy icon.
    EXPECT_EQ(chat().GetIconSprite(static_cast<Icon>(7)), "happy");

    // Setup can be called again later, and replaces icon and text at once, without a step.
    chat().Setup(Icon::Neutral, "Hungry");
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Chat/Icon").sprite, "neutral");
    EXPECT_EQ(Get<engine::RichTextLabel>("/Chat/Text").text, "Hungry");
}

TEST_F(FoodOrderTest, ChatBubbleWithoutItsTextChildStopsThere) {
    Load({Child("Background", "SpriteRenderer"), Child("Icon", "SpriteRenderer")});
    EXPECT_TRUE(chat().iconSpriteRenderer);
    EXPECT_FALSE(chat().textLabel);
    // The failure doesn't escape from Load; it is logged once under the component and method. The
    // icon, bound before the text is looked for, keeps its reference.
    ASSERT_EQ(Transcript("error").size(), 1u);
    EXPECT_NE(Transcript("error")[0].find("ChatBubble.Awake"), std::string::npos);
}

TEST_F(FoodOrderTest, CustomerKeepsAnswering) {
    Load();
    Step();
    auto& anim = Get<engine::Animator>("/Customer");
    EXPECT_TRUE(anim.GetBool("isAnswering"));
    // Clearing the flag by hand shows that it is set again on a later frame, not just on the
    // first.
    anim.SetBool("isAnswering", false);
    Step();
    EXPECT_TRUE(anim.GetBool("isAnswering"));
    EXPECT_EQ(Get<game::CustomerController>("/Customer").anim.Get(), &anim);
}

}  // namespace
