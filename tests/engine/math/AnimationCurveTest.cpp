/*
 * Checks how a curve is evaluated between and beyond its keys, and how keys are read from scene
 * JSON. CurveHolder exposes a curve as a registered field, so Read can send keys through a real
 * scene load and hand back the result. A key is a time and a value, optionally followed by two
 * slopes.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/reflect/CurveCodec.h"
#include "engine/reflect/Registry.h"
#include "support/SceneFixture.h"

namespace {

using engine::AnimationCurve;
using nlohmann::json;

class CurveHolder : public engine::Component {
public:
    AnimationCurve curve;
};

class AnimationCurveTest : public testing_support::SceneFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        SceneFixture::RegisterTypes(registry);
        registry.Register<CurveHolder>("CurveHolder").Field("curve", &CurveHolder::curve);
    }
    // The result refers into the loaded scene's component, so use it before another Read replaces
    // that scene.
    const AnimationCurve& Read(const json& keys) {
        LoadScene({{"objects",
                    {{{"name", "Holder"},
                      {"components", {{{"type", "CurveHolder"}, {"curve", keys}}}}}}}});
        return Get<CurveHolder>("/Holder").curve;
    }
};

TEST_F(AnimationCurveTest, KeysWithoutSlopesJoinInStraightLinesAndHoldBeyondTheEnds) {
    // Half way from 1 to 3 is 2, and half way from 3 to 0 is 1.5. Times -1 and 10 take the end
    // values 1 and 0.
    const AnimationCurve& curve = Read({{0, 1}, {1, 3}, {3, 0}});
    struct Case {
        float time, value;
    } cases[] = {{-1, 1}, {0, 1}, {0.5f, 2}, {1, 3}, {2, 1.5f}, {3, 0}, {10, 0}};
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << c.time;
}

TEST_F(AnimationCurveTest, SlopedKeysBendBetweenTheirValues) {
    // Flat at both ends: an ease from 0 to 1, half way at the middle, slow near the keys.
    const AnimationCurve& curve = Read({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(curve.Evaluate(0.1f), 0.05f);
    EXPECT_GT(curve.Evaluate(0.9f), 0.95f);
}

TEST_F(AnimationCurveTest, NoKeysGiveZeroAndLinearRunsStraight) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
    // Runs from value 1 at time 0 to value 5 at time 2, a slope of 2, so 0.5 gives 2.
    AnimationCurve line = AnimationCurve::Linear(0, 1, 2, 5);
    EXPECT_NEAR(line.Evaluate(0.5f), 2, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.5f), 4, 1e-5f);
}

TEST_F(AnimationCurveTest, KeysOutOfTimeOrderOrOfTheWrongShapeAreRefused) {
    // In turn: times that go backwards, a key of three numbers, and a value that nlohmann's braces
    // turn into an object because its pair starts with a string.
    for (const json& keys : {json{{1, 0}, {0, 1}}, json{{0, 1, 2}}, json{{"a", 1}}}) {
        try {
            Read(keys);
            ADD_FAILURE() << keys.dump() << " was read";
        } catch (const engine::SceneError& e) {
            // The message has to name the component and field, so that a bad key can be found in a
            // scene file.
            EXPECT_NE(std::string(e.what()).find("CurveHolder.curve"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
