/*
 * Tests the Score component in a small scene built from JSON: a trigger box, three labels and a
 * floating-text template. Tests put the balance and the high score in the store before loading,
 * because Score reads them as it starts. They then set the run's score or call Score's methods,
 * and check the store, the labels, the console and the texts that appear under the Score object.
 * Effects that belong to the frame update, such as saving a new high score, need a step before
 * they can be seen.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "game/GameFixture.h"
#include "game/flow/Score.h"

using engine::SceneObject;
using engine::Vector3;
using game::Score;
using nlohmann::json;

namespace {

// The text starts as a dash, so a number found there later must have been written by the code
// under test.
json Label(const std::string& name) {
    return {{"name", name}, {"components", {{{"type", "TextLabel"}, {"text", "-"}}}}};
}

// The score volume with its three labels and a floating-text template.
class ScoreTest : public testing_support::GameFixture {
protected:
    // Store values must be set before this call. It ends with one step, so the component has
    // started and filled its labels when it returns.
    void LoadScoreScene(json extraObjects = json::array(), json scoreTransform = json::object()) {
        json score = {{"name", "Score"},
                      {"transform", std::move(scoreTransform)},
                      {"components",
                       {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 4, 4}}},
                        {{"type", "Score"},
                         {"coinText", "/CoinText"},
                         {"highScoreUI", "/HighScoreText"},
                         {"testText", "/TestText"},
                         {"floatingText", "PlusText"}}}}};
        json floating = {{"name", "PlusText"},
                         {"components", {{{"type", "TextLabel3D"}}, {{"type", "FloatingText"}}}}};
        json objects = {score, Label("CoinText"), Label("HighScoreText"), Label("TestText")};
        for (const json& extra : extraObjects) objects.push_back(extra);
        // The floating text is passed as a template, not as a scene object, so the scene starts
        // without one.
        LoadScenes({{{"objects", objects}}}, {{"PlusText", floating}});
        Step();
    }

    Score& score() { return *Score::instance; }
    // New texts become children of the Score object, with the newest last.
    std::vector<engine::Transform*> FloatingTexts() {
        return Object("/Score").transform().children();
    }
    std::string TextOf(engine::Transform* t) {
        return t->gameObject().GetComponent<engine::TextLabel3D>()->text;
    }

    // A solid object with a tag, for calling the trigger hook directly.
    engine::Collider& Item(const std::string& tag, const Vector3& position) {
        // The name is the same for all items; it is the tag that Score goes by.
        SceneObject& object = scene().CreateObject("Item");
        object.tag = tag;
        object.transform().SetPosition(position);
        return object.AddComponent<engine::BoxCollider>();
    }
};

// The high score is stored as an integer and still loads into a float field.
TEST_F(ScoreTest, StartLoadsBalanceAndHighScoreAndShowsTheBalance) {
    store().SetFloat("Coin", 12.5f);
    store().SetInt("highscore", 40);
    LoadScoreScene();
    EXPECT_FLOAT_EQ(score().oldScore, 12.5f);
    EXPECT_FLOAT_EQ(score().highScore, 40.0f);
    EXPECT_TRUE(ConsoleHas("Coins:12.5"));
    EXPECT_EQ(Text("/CoinText"), "12.5");
    EXPECT_EQ(Text("/TestText"), "12.5");
    EXPECT_EQ(Text("/HighScoreText"), "40");
}

// One tag with the points it adds and the text it shows. The two need not agree: "scoreup" adds 1
// but shows "+10".
struct TableCase {
    std::string tag;
    float added;
    std::string floating;  // empty: no floating text
};

// The last two rows score nothing. "Coin" differs from "coin" just by its capital, so tags are
// matched by case.
TEST_F(ScoreTest, EnteringObjectsScoreByTag) {
    const TableCase cases[] = {
        {"scoreup", 1, "+10"}, {"box", 2, ""},     {"hamburger", 40, ""}, {"star", 10, ""},
        {"apple", 10, ""},     {"banana", 10, ""}, {"fishy", 20, ""},     {"steak", 30, ""},
        {"coin", 1, "+1"},     {"Player", 0, ""},  {"Coin", 0, ""},
    };
    LoadScoreScene();
    for (const TableCase& c : cases) {
        // The cases share one scene and the score keeps adding up, so each is measured as a
        // difference from the values taken here.
        float before = score().score;
        size_t textsBefore = FloatingTexts().size();
        score().OnTriggerEnter(Item(c.tag, {3, 1, -2}));
        EXPECT_FLOAT_EQ(score().score - before, c.added) << c.tag;
        if (c.floating.empty()) {
            EXPECT_EQ(FloatingTexts().size(), textsBefore) << c.tag;
            continue;
        }
        // An assertion that stops the test, since back() on an empty list would be undefined.
        ASSERT_EQ(FloatingTexts().size(), textsBefore + 1) << c.tag;
        engine::Transform* text = FloatingTexts().back();
        EXPECT_EQ(TextOf(text), c.floating);
        EXPECT_EQ(text->position(), Vector3(3, 1, -2)) << c.tag;
    }
}

// The box is 4 high around the origin and so reaches up to y = 2: the coin waits outside at y = 10
// and is inside at y = 1.
TEST_F(ScoreTest, CoinMovedIntoTheVolumeScoresThroughPhysics) {
    json coin = {{"name", "Coin"},
                 {"tag", "coin"},
                 {"transform", {{"position", {0, 10, 0}}}},
                 {"components",
                  {{{"type", "SphereCollider"}}, {{"type", "Rigidbody"}, {"isKinematic", true}}}}};
    LoadScoreScene({coin});
    Step(2);
    EXPECT_EQ(score().score, 0);
    Object("/Coin").transform().SetPosition({0, 1, 0});
    Step(2);
    EXPECT_EQ(score().score, 1);
    ASSERT_EQ(FloatingTexts().size(), 1u);
    EXPECT_EQ(TextOf(FloatingTexts()[0]), "+1");
    Step(10);
    EXPECT_EQ(score().score, 1);  // staying inside is not entering again
}

// The text starts at y = 1 and stands at y = 3 after one frame, an offset of 2. It still exists
// after 2.9 seconds and is gone 0.2 seconds later.
TEST_F(ScoreTest, FloatingTextRisesByItsOffsetAndExpiresAfterThreeSeconds) {
    LoadScoreScene();
    score().ShowFloatingText({2, 1, 0}, 12.5f);
    ASSERT_EQ(FloatingTexts().size(), 1u);
    // Held by Ref rather than by pointer, because the object is destroyed during the test and the
    // Ref then tests false.
    engine::Ref<SceneObject> text = FloatingTexts()[0]->gameObject();
    EXPECT_EQ(text->GetComponent<engine::TextLabel3D>()->text, "+12.5");
    Step();
    EXPECT_EQ(text->transform().position(), Vector3(2, 3, 0));
    StepSeconds(2.9f);
    EXPECT_TRUE(text);
    StepSeconds(0.2f);
    EXPECT_FALSE(text);
}

// The Score object is moved and turned here, so a text that merely took over its parent's place or
// rotation would fail the checks on world values.
TEST_F(ScoreTest, BonusTextIsRedUnrotatedAndUnderTheScore) {
    LoadScoreScene(json::array(), {{"position", {0, 0, 5}}, {"rotation", {0, 90, 0}}});
    score().ShowBonusText({1, 2, 3});
    ASSERT_EQ(FloatingTexts().size(), 1u);
    engine::Transform* text = FloatingTexts()[0];
    auto& label = *text->gameObject().GetComponent<engine::TextLabel3D>();
    EXPECT_EQ(label.text, "     Awesome!");
    EXPECT_EQ(label.color, (engine::Color{1, 0, 0, 1}));
    EXPECT_NEAR(glm::distance(text->position(), Vector3(1, 2, 3)), 0, 1e-5f);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(glm::abs(glm::dot(text->rotation(), engine::IdentityRotation())), 1, 1e-6f);
}

// The label trails the store by a frame: after the step that saves 55 it still shows 50, and 60
// appears one step after it was saved.
TEST_F(ScoreTest, HighScoreIsSavedOnTheFramePassedAndShownTheFrameAfter) {
    store().SetInt("highscore", 50);
    LoadScoreScene();
    score().score = 50;
    Step();
    // A tie writes nothing: the stored value keeps its integer form.
    EXPECT_TRUE(store().Dump()["highscore"].is_number_integer());
    score().score = 55;
    Step();
    EXPECT_EQ(store().Dump()["highscore"], json(55.0));
    EXPECT_EQ(Text("/HighScoreText"), "50");
    score().score = 60;
    Step();
    EXPECT_EQ(store().Dump()["highscore"], json(60.0));
    Step();
    EXPECT_EQ(Text("/HighScoreText"), "60");
}

// 60.25 would count as a new best if the stored 60.5 were cut to 60, so this shows that the
// fraction is kept.
TEST_F(ScoreTest, RunEndingBelowTheHighScoreLeavesIt) {
    store().SetFloat("highscore", 60.5f);
    LoadScoreScene();
    score().score = 60.25f;  // above the whole part of the best, below the best
    Step(3);
    EXPECT_EQ(store().GetFloat("highscore"), 60.5f);
    EXPECT_EQ(Text("/HighScoreText"), "60.5");
}

// 20 loaded plus 75 from the run gives 95. The loaded balance itself stays at 20 after saving.
TEST_F(ScoreTest, SaveScoreWritesLoadedBalancePlusRunAsFloat) {
    store().SetFloat("Coin", 20);
    LoadScoreScene();
    score().score = 75;
    score().SaveScore();
    EXPECT_EQ(store().Dump()["Coin"], json(95.0));
    EXPECT_TRUE(ConsoleHas("Level end coins:95"));
    EXPECT_EQ(score().oldScore, 20);
}

// The labels are read without a step in between and still show the balance from loading.
TEST_F(ScoreTest, DecrementScoreWritesTheLowerBalanceAndLeavesLabels) {
    store().SetFloat("Coin", 100);
    LoadScoreScene();
    score().DecrementScore(30);
    EXPECT_EQ(score().oldScore, 70);
    EXPECT_EQ(store().Dump()["Coin"], json(70.0));
    EXPECT_TRUE(ConsoleHas("Coins:70"));
    EXPECT_EQ(Text("/CoinText"), "100");
    EXPECT_EQ(Text("/TestText"), "100");
}

TEST_F(ScoreTest, AddScoreWorksOnTheIntegerBalance) {
    store().SetInt("Coin", 12);
    LoadScoreScene();
    // Clearing the loaded balance shows which number is added to: the stored 12 gives 17, while
    // this field would give 5.
    score().oldScore = 0;
    score().AddScore(5);
    EXPECT_EQ(store().Dump()["Coin"], json(17));
    EXPECT_EQ(Text("/CoinText"), "17");
    EXPECT_TRUE(ConsoleHas("Coins:17"));
}

TEST_F(ScoreTest, AddScoreStaysAtTheMostABalanceCanBe) {
    store().SetInt("Coin", 2147483647);
    LoadScoreScene();
    score().AddScore(5);
    EXPECT_EQ(store().Dump()["Coin"], json(2147483647));
    EXPECT_EQ(Text("/CoinText"), "2147483647");
    // Compares the full list, so the stop is reported exactly once and nothing else is logged
    // under "store".
    EXPECT_EQ(Transcript("store"),
              std::vector<std::string>{"Coin stays at 2147483647, the most it can be (+5 not "
                                       "counted)"});
}

TEST_F(ScoreTest, MultiplyScoreScalesTheRun) {
    LoadScoreScene();
    score().score = 4;
    score().MultiplyScore(2.5f);
    EXPECT_EQ(score().score, 10);
}

}  // namespace
