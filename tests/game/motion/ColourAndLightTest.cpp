/*
 * Loads small scenes described in JSON, steps the game frame by frame and checks what the
 * blending, painting, flickering and blinking components do to renderers and lights. Free helpers
 * build the component JSON, the fixtures load a scene and read its state back, and the tests
 * compare that state with values worked out from the clock. Time moves in whole frames, so a
 * moment is met to within a frame and many checks allow for that. A scene has to be loaded before
 * anything is stepped or read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameFixture.h"
#include "game/motion/ColorLerper.h"
#include "game/motion/LaserBlinking.h"
#include "game/motion/LightFlicker.h"
#include "support/SceneObjects.h"

namespace {

using engine::Color;
using engine::Vector3;
using nlohmann::json;
using testing_support::Thing;

constexpr float kPi = std::numbers::pi_v<float>;

json Mesh(json fields = json::object()) {
    fields["type"] = "MeshRenderer";
    return fields;
}

// The end colour has a different value in each channel, so a mixed-up channel shows in the result.
json Blender(const std::string& type, json fields) {
    fields["type"] = type;
    fields["startColor"] = {0, 0, 0};
    fields["endColor"] = {1, 0.5, 0};
    return fields;
}

// Within what a frame more or less of the clock makes.
void ExpectColor(const Color& seen, float t, const std::string& what) {
    // The blend starts at black and ends at (1, 0.5, 0), so red equals t itself and green half of
    // it, with half the tolerance. At t = 0.5 the colour is (0.5, 0.25, 0).
    EXPECT_NEAR(seen.r, t, 0.02f) << what;
    EXPECT_NEAR(seen.g, 0.5f * t, 0.01f) << what;
    EXPECT_EQ(seen.b, 0) << what;
}

class ColourAndLightTest : public testing_support::GameFixture {
protected:
    Color ColorOf(const std::string& path) { return Get<engine::MeshRenderer>(path).color; }
    // Steps until the game clock reads `seconds`.
    void StepUntil(double seconds) {
        while (engine().time.time < seconds - 1e-6) Step();
    }
};

TEST_F(ColourAndLightTest, ABlendRunsFromStartToEndColourOnTheClockSinceTheFirstFrame) {
    struct Case {
        json fields;
        float at;        // seconds after the first frame
        float expected;  // blend between the colours
    } cases[] = {
        {{{"speed", 0.5}}, 1, 0.5f},
        {{{"speed", 0.5}}, 3, 1},  // held at the end colour
        {{{"speed", 2}}, 0.25f, 0.5f},
        {{{"repeatable", true}}, kPi / 2, 1},
        {{{"repeatable", true}, {"speed", 0.5}}, kPi / 6, 0.25f},
        {{{"repeatable", true}}, 3 * kPi / 2, 0},  // rests on the start colour
    };
    for (const Case& c : cases) {
        // Works on a copy, so the failure message prints the case without the added switchOn.
        json fields = c.fields;
        fields["switchOn"] = true;
        LoadScene({{"objects", {Thing("Blend", {0, 0, 0}, {Mesh(), Blender("Trigger", fields)})}}});
        Step();
        // Read after the first step, because the blend counts from that frame and not from zero.
        double start = engine().time.time;
        StepUntil(start + c.at);
        ExpectColor(ColorOf("/Blend"), c.expected, c.fields.dump());
    }
}

TEST_F(ColourAndLightTest, ALerperSwitchedOnLateJumpsToWhereTheClockIs) {
    // At speed 0.5 a blend is complete after 2 s. Ten idle seconds therefore put it well past the
    // end, and the first frame after switching on must show the full end colour instead of
    // starting at black.
    json lerper = Blender("ColorLerper", {{"speed", 0.5}});
    LoadScene({{"objects", {Thing("Lerper", {0, 0, 0}, {Mesh({{"color", {0, 0, 1}}}), lerper})}}});
    StepSeconds(10);
    EXPECT_EQ(ColorOf("/Lerper"), (Color{0, 0, 1, 1}));  // idle: untouched
    Get<game::ColorLerper>("/Lerper").switchOn = true;
    Step();
    ExpectColor(ColorOf("/Lerper"), 1, "at once");
}

// One walker has the name Player without the tag, the other has the tag without the name. They
// stand 10 apart, so each can enter just the volume at its own x.
TEST_F(ColourAndLightTest, ALerperIsSwitchedOnByAnObjectNamedPlayerNotByTheTag) {
    json volume = {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}};
    json walker = {{{"type", "Rigidbody"}, {"isKinematic", true}}, {{"type", "SphereCollider"}}};
    LoadScene({{"objects",
                {Thing("ByName", {0, 0, 0}, {Mesh(), Blender("ColorLerper", {}), volume}),
                 Thing("ByTag", {10, 0, 0}, {Mesh(), Blender("ColorLerper", {}), volume}),
                 Thing("Player", {0, 5, 0}, walker, "Untagged"),
                 Thing("Runner", {10, 5, 0}, walker, "Player")}}});
    // Both walkers spend two physics steps above the volumes first, so the later move is an entry
    // and not an overlap present from the start.
    StepPhysics(2);
    Object("/Player").transform().SetPosition({0, 0, 0});
    Object("/Runner").transform().SetPosition({10, 0, 0});
    StepPhysics(2);
    EXPECT_TRUE(Get<game::ColorLerper>("/ByName").switchOn);
    EXPECT_FALSE(Get<game::ColorLerper>("/ByTag").switchOn);
    // It never switches off.
    Object("/Player").transform().SetPosition({0, 5, 0});
    // The walker has left the volume by now, and the switch must survive that exit.
    StepPhysics(2);
    EXPECT_TRUE(Get<game::ColorLerper>("/ByName").switchOn);
}

// A single step is enough, and the colour is compared exactly since nothing is blended. The JSON
// gives three channels, and alpha is expected to be 1.
TEST_F(ColourAndLightTest, ChangingColorPaintsItsRendererBeforeTheFirstFrame) {
    LoadScene({{"objects",
                {Thing("Painted", {0, 0, 0},
                       {Mesh(), {{"type", "ChangingColor"}, {"activeColor", {0.2, 0.4, 0.6}}}})}}});
    Step();
    EXPECT_EQ(ColorOf("/Painted"), (Color{0.2f, 0.4f, 0.6f, 1}));
}

// Builds a lamp with a light and the flicker component, plus a child bulb whose emission should
// scale with the light's intensity.
class LightFlickerTest : public ColourAndLightTest {
protected:
    void LoadFlicker(json fields) {
        fields["type"] = "LightFlicker";
        fields["flickeringLight"] = "/Lamp";
        fields["flickeringRenderer"] = "/Lamp/Bulb";
        json bulb = Thing("Bulb", {0, 0, 0}, {Mesh({{"emissionColor", {0.9, 0.6, 0.3}}})});
        json lamp = Thing("Lamp", {0, 0, 0}, {{{"type", "Light"}}, fields});
        lamp["children"] = {bulb};
        LoadScene({{"objects", {lamp}}});
    }
    float Intensity() { return Get<engine::Light>("/Lamp").intensity; }
    Color Emission() { return Get<engine::MeshRenderer>("/Lamp/Bulb").emissionColor; }
    void ExpectGlowFollows(float intensity) {
        // Intensity 1.5 gives a glow of 1, which is the bulb's loaded emission unchanged; 2.25
        // gives 1.5 times that emission.
        float glow = intensity * 2.0f / 3.0f;
        EXPECT_NEAR(Emission().r, 0.9f * glow, 1e-4f);
        EXPECT_NEAR(Emission().g, 0.6f * glow, 1e-4f);
        EXPECT_NEAR(Emission().b, 0.3f * glow, 1e-4f);
    }
};

TEST_F(LightFlickerTest,
       RandomModeDrawsAnIntensityInRangeEveryFlickerDurationAndTheBulbGlowsWithIt) {
    LoadFlicker(json::object());
    Step();
    EXPECT_TRUE(Get<engine::MeshRenderer>("/Lamp/Bulb").emission);  // the keyword is on
    EXPECT_EQ(Intensity(), 0);                                      // dark until the first draw
    ExpectGlowFollows(0);
    int changes = 0;
    float last = Intensity();
    std::set<float> seen;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        float now = Intensity();
        if (now != last) ++changes;
        last = now;
        ExpectGlowFollows(now);
        // Zero lies below the drawn range, so frames before the first draw skip the range checks,
        // though the glow has already been checked for them.
        if (now == 0) continue;  // no draw yet
        seen.insert(now);
        EXPECT_GE(now, 1.25f);
        EXPECT_LE(now, 2.25f);
    }
    // 0.075 s is 4.5 frames at 60 a second: a draw every fifth frame, 12 a second.
    EXPECT_EQ(changes, 24);
    // The 24 draws must be nearly all different, which rules out a flicker that hops between a few
    // fixed values.
    EXPECT_GT(seen.size(), 20u);
}

TEST_F(LightFlickerTest, CurveModeFollowsTheCurveAndLoopsBackToItsFirstKey) {
    // The two keys make a line rising 4 per second from 1 to 3, so at 0.25 s the intensity is 1 +
    // 4 * 0.25 = 2.
    LoadFlicker({{"flickerMode", "AnimationCurve"}, {"intensityCurve", {{0, 1}, {0.5, 3}}}});
    StepUntil(0.25);
    EXPECT_NEAR(Intensity(), 2, 0.01f);
    ExpectGlowFollows(Intensity());
    // The last key reached: the value there, and the timer starts over.
    int frames = 15;
    // The timer stands near 0.25 here, so it reads 0 again just when the curve wraps. Counting
    // starts at 15 because those frames have already run; 0.5 s is frame 30, or 31 if the summed
    // frame times fall short.
    while (Get<game::LightFlicker>("/Lamp").m_Timer > 0) {
        Step();
        ++frames;
    }
    EXPECT_TRUE(frames == 30 || frames == 31) << frames;
    EXPECT_NEAR(Intensity(), 3, 1e-4f);
    Step(15);
    EXPECT_NEAR(Intensity(), 1 + 4 * (15.0f / 60), 0.01f);
}

class LaserBlinkingTest : public ColourAndLightTest {
protected:
    // The beam's renderer starts enabled, while lightOn picks the light's starting state. Since
    // the light is flipped and not set, that start decides whether it matches the beam or opposes
    // it.
    void LoadLaser(float onTime, float offTime, bool lightOn = true) {
        json laser = {{"type", "LaserBlinking"}, {"onTime", onTime}, {"offTime", offTime}};
        LoadScene({{"objects",
                    {Thing("Laser", {0, 0, 0},
                           {Mesh(), {{"type", "Light"}, {"enabled", lightOn}}, laser})}}});
    }
    bool BeamOn() { return Get<engine::MeshRenderer>("/Laser").enabled(); }
    bool LightOn() { return Get<engine::Light>("/Laser").enabled(); }
};

TEST_F(LaserBlinkingTest, TheBeamShowsForOnTimeAndHidesForOffTimeWithItsLightFlipped) {
    LoadLaser(1, 0.5f);
    std::vector<int> switches;
    bool shown = true;
    // The switches fall near frames 60, 90, 150, 180 and 240. The next is due near 270, so 250
    // frames hold exactly five even when some come a frame late.
    for (int frame = 1; frame <= 250; ++frame) {
        Step();
        EXPECT_EQ(LightOn(), BeamOn());
        if (BeamOn() != shown) switches.push_back(frame);
        shown = BeamOn();
    }
    // On for 60 frames (1 s), off for 30, and so on; summed frame times may land a frame late.
    ASSERT_EQ(switches.size(), 5u);
    int previous = 0;
    for (size_t i = 0; i < switches.size(); ++i) {
        int gap = switches[i] - previous;
        // Even entries end a shown phase of 60 frames, odd entries a hidden one of 30.
        int expected = i % 2 == 0 ? 60 : 30;
        EXPECT_TRUE(gap == expected || gap == expected + 1) << "switch " << i << " after " << gap;
        previous = switches[i];
    }
}

// Off and on again in one frame: the light, flipped twice, stays as it was (off here).
TEST_F(LaserBlinkingTest, NoOffTimeSwitchesBackOnInTheSameFrame) {
    LoadLaser(0.5f, 0, false);
    int restarts = 0;
    float last = 0;
    for (int frame = 1; frame <= 100; ++frame) {
        Step();
        EXPECT_TRUE(BeamOn()) << frame;
        EXPECT_FALSE(LightOn()) << frame;
        float timer = Get<game::LaserBlinking>("/Laser").timer;
        // The beam looks constant from outside, so a restart is recognised by the timer falling
        // below its previous value.
        if (timer < last) ++restarts;
        last = timer;
    }
    EXPECT_EQ(restarts, 3);  // at about 0.5, 1 and 1.5 s
}

}  // namespace
