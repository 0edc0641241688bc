// The spout and the nozzle: a ball every frame each, the nozzle steered by the joystick, and
// the balls' colour-changer sound and lifetime.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "game/ballgame/PaintManager.h"
#include "game/ballgame/RingsFixture.h"
#include "game/runner/Player.h"

namespace rings_test {
namespace {

// The clip carries the object's name, so a test can find the source by path and tell which sound
// was played.
json Sound(const std::string& name) {
    return {{"name", name}, {"components", {{{"type", "AudioSource"}, {"clip", name}}}}};
}

// A ball that floats where it is pushed, so its velocity is the impulse over its mass of 1.
json Pellet(const std::string& name, json extra = json::array()) {
    // The renderer is there because the tests read the ball's colour from it. With gravity off,
    // the speed given by the push stays constant, which keeps the expected velocities and fall
    // times simple.
    json components = {{{"type", "MeshRenderer"}, {"shape", "sphere"}},
                       {{"type", "Rigidbody"}, {"useGravity", false}}};
    for (const json& component : extra) components.push_back(component);
    return {{"name", name}, {"components", components}};
}

// Lists five effects by path in index order, so entry 4 of the list is the child Sfx4 that the
// contact test listens to.
json AudioManager() {
    json sfx = json::array();
    json children = json::array();
    for (int i = 0; i < 5; ++i) {
        sfx.push_back("/AudioManager/Sfx" + std::to_string(i));
        children.push_back(Sound("Sfx" + std::to_string(i)));
    }
    children.push_back(Sound("Music"));
    return {{"name", "AudioManager"},
            {"components",
             {{{"type", "AudioManager"}, {"levelMusic", "/AudioManager/Music"}, {"sfx", sfx}}}},
            {"children", children}};
}

class ShootersTest : public RingsFixture {
protected:
    // Searches only the scene's roots, which is where the balls and rings appear. The result keeps
    // the order of the roots: the tests take the front as the oldest object and the back as the
    // newest.
    std::vector<SceneObject*> Named(const std::string& name) {
        std::vector<SceneObject*> found;
        for (engine::Transform* root : scene().roots())
            if (root->gameObject().name == name) found.push_back(&root->gameObject());
        return found;
    }

    // Loads a spout at (1, 5, 2) together with the player and sounds around it. The second
    // argument of LoadScenes gives the templates by name, and "Pellet" there has to match the
    // spout's "ball" field. Whatever is in pelletExtra is added to every ball, such as a lifetime
    // or a collider.
    void LoadSpout(json pelletExtra = json::array()) {
        json player = {{"name", "Player"},
                       {"components",
                        {{{"type", "AudioSource"}},
                         {{"type", "Animator"}},
                         {{"type", "Player"},
                          {"anim", "/Player"},
                          {"m_AudioSourceAttack", "/Attack"},
                          {"m_AudioSourceHit", "/Hit"}}}}};
        json spout = {{"name", "Spout"},
                      {"transform", {{"position", {1, 5, 2}}}},
                      {"components", {{{"type", "BallManager"}, {"ball", "Pellet"}}}}};
        LoadScenes({{{"objects", {player, Sound("Attack"), Sound("Hit"), spout, AudioManager()}}}},
                   {{"Pellet", Pellet("Pellet", std::move(pelletExtra))}});
    }

    // The nozzle is a child of the holder, so moving the holder carries it along. Its turn of 90
    // degrees about y points its forward from +z to +x. Without a joystick the field is left out
    // of the component altogether.
    void LoadNozzle(bool withJoystick = true) {
        json paint = {{"type", "PaintManager"},
                      {"balls", {"Red", "Green", "Blue", "Spare"}},
                      {"nozzle", "/Holder/Nozzle"},
                      {"activeColor", kColors}};
        if (withJoystick) paint["joystick"] = "/Canvas/Stick";
        json holder = {{"name", "Holder"},
                       {"children",
                        {{{"name", "Nozzle"},
                          {"transform", {{"position", {0, 1, 0}}, {"rotation", {0, 90, 0}}}}}}}};
        json canvas = {
            {"name", "Canvas"},
            {"components", {{{"type", "Canvas"}}}},
            {"children",
             {{{"name", "Stick"}, {"components", {{{"type", "Joystick"}, {"baseSize", 300}}}}}}}};
        LoadScenes({{{"objects", {holder, canvas, {{"name", "Paint"}, {"components", {paint}}}}}}},
                   {{"Red", Pellet("Red")},
                    {"Green", Pellet("Green")},
                    {"Blue", Pellet("Blue")},
                    {"Spare", Pellet("Spare")}});
    }

    // Six different colours, so counting the distinct colours on the fired balls shows whether
    // each one is used.
    const json kColors = json::parse("[[1,0,0],[0,1,0],[0,0,1],[1,1,0],[0,1,1],[1,0,1]]");
};

TEST_F(ShootersTest, TheSpoutDropsAGreenBallEveryFrameAndKeepsTheRunnerJogging) {
    LoadSpout();
    // Ten frames give ten balls, so the first frame already drops one.
    Step(10);
    std::vector<SceneObject*> balls = Named("Pellet");
    ASSERT_EQ(balls.size(), 10u);
    for (SceneObject* ball : balls) {
        EXPECT_EQ(Renderer(*ball).color, (Color{0, 1, 0, 1}));
        EXPECT_FLOAT_EQ(ball->transform().position().x, 1);
        EXPECT_FLOAT_EQ(ball->transform().position().z, 2);
    }
    // The oldest has been pushed down at speed 2 over its mass of 1.
    EXPECT_NEAR(balls.front()->RequireComponent<engine::Rigidbody>().velocity.y, -2, 1e-4);
    EXPECT_EQ(game::Player::instance->state, game::Player::PlayerStateType::JOGBOX);
    EXPECT_TRUE(Get<engine::Animator>("/Player").GetBool("JogBox"));
}

TEST_F(ShootersTest, BallsLeaveAfterTheirLifetimeSoTheirNumberStaysBounded) {
    // At half a second each about 30 balls are alive at once; the bounds of 29 and 31 allow for
    // one frame either way. Checking in three successive seconds shows the number has settled and
    // is not still growing.
    LoadSpout({{{"type", "BallLifetime"}, {"lifetime", 0.5}}});
    for (int second = 0; second < 3; ++second) {
        StepSeconds(1);
        EXPECT_LE(Named("Pellet").size(), 31u);  // 60 a second, half a second each
        EXPECT_GE(Named("Pellet").size(), 29u);
    }
}

TEST_F(ShootersTest, TheNozzleKeepsOneOfItsFirstThreeTemplatesAndFiresEachBallInOneOfSixColours) {
    std::set<std::string> templates;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        LoadNozzle();
        // Seeding comes after the load and before the first frame, so the draws made while
        // stepping are the same on every run.
        engine().random.Seed(seed);
        Step(60);
        const auto& paint = Get<game::PaintManager>("/Paint");
        ASSERT_GE(paint.rand, 0);
        ASSERT_LT(paint.rand, 3);
        const std::string& name = paint.balls[static_cast<size_t>(paint.rand)]->name;
        templates.insert(name);
        std::vector<SceneObject*> balls = Named(name);
        // If the template were picked again for each ball, the 60 balls would be spread over
        // several names and this count would fall short.
        EXPECT_EQ(balls.size(), 60u) << "the same template all its life";
        std::set<std::vector<float>> colors;
        for (SceneObject* ball : balls) {
            Color c = Renderer(*ball).color;
            // A vector of floats has an ordering, which std::set needs, so the channels are copied
            // into one.
            colors.insert({c.r, c.g, c.b});
        }
        EXPECT_EQ(colors.size(), 6u);
        // Along the nozzle's forward, +x here, at speed 3 over the mass of 1.
        Vector3 velocity = balls.front()->RequireComponent<engine::Rigidbody>().velocity;
        EXPECT_NEAR(glm::distance(velocity, Vector3(3, 0, 0)), 0, 1e-3);
    }
    // Over the twelve seeds each of the first three templates turns up, while "Spare", the fourth
    // in the list, must not.
    EXPECT_EQ(templates, (std::set<std::string>{"Red", "Green", "Blue"}));
}

TEST_F(ShootersTest, TheJoystickMovesTheNozzlesHolderAFixedStepPerFrame) {
    LoadNozzle();
    Step(5);
    EXPECT_EQ(Object("/Holder").transform().position(), Vector3(0, 0, 0)) << "a stick at rest";
    auto& stick = Get<engine::Joystick>("/Canvas/Stick");
    // The base is 300 across, so 150 from its centre is the full throw of the stick.
    stick.PointerDown({150, 0});  // full right
    Step(10);
    // Ten frames move the holder 0.1, which is 0.01 a frame.
    EXPECT_NEAR(glm::distance(Object("/Holder").transform().position(), Vector3(0.1f, 0, 0)), 0,
                1e-5);
    stick.PointerMove({0, 150});  // full up: along +z
    Step(10);
    // The x of 0.1 stays from the first push, since the stick now has no sideways part; its upward
    // part moves the holder along z.
    EXPECT_NEAR(glm::distance(Object("/Holder").transform().position(), Vector3(0.1f, 0, 0.1f)), 0,
                1e-5);
}

TEST_F(ShootersTest, WithoutAJoystickTheNozzleSaysSoEachFrameAndFiresOn) {
    LoadNozzle(false);
    Step(4);
    // One line for each of the four frames. The ball count below shows that the missing joystick
    // stops only the steering.
    EXPECT_EQ(std::count(ConsoleLines().begin(), ConsoleLines().end(), "Joystick null"), 4);
    const auto& paint = Get<game::PaintManager>("/Paint");
    EXPECT_EQ(Named(paint.balls[static_cast<size_t>(paint.rand)]->name).size(), 4u);
}

TEST_F(ShootersTest, ABallsSolidContactPlaysTheColourChangerSound) {
    LoadSpout({{{"type", "SphereCollider"}, {"radius", 0.01}}, {{"type", "ColorChanger"}}});
    SceneObject& ground = scene().CreateObject("Floor");
    ground.transform().SetLocalScale({4, 1, 4});
    // The floor is 1 tall and centred at y = 0, so its top is at 0.5, right under the spout at (1,
    // 5, 2).
    ground.transform().SetPosition({1, 0, 2});
    ground.AddComponent<engine::BoxCollider>();
    auto& spout = Get<game::BallManager>("/Spout");
    // At speed 40 the 4.5 units take about 0.11 s, which falls between the two checks below.
    spout.speed = 40;
    Step();
    spout.SetEnabled(false);  // one ball, falling 4.5 units onto the floor
    const auto& sound = Get<engine::AudioSource>("/AudioManager/Sfx4");
    // In 0.05 s the ball covers about 2 units and is still in the air, so nothing may have played
    // yet.
    StepSeconds(0.05f);
    EXPECT_EQ(sound.playCount(), 0);
    // By now the ball has long since reached the floor, and the contact has to count once, not
    // once a frame.
    StepSeconds(0.3f);
    EXPECT_EQ(sound.playCount(), 1);
    EXPECT_EQ(Get<engine::AudioSource>("/AudioManager/Sfx0").playCount(), 0);
}

// Either shooter's ring takes the place of the one made before, so presses never pile rings up.
TEST_F(ShootersTest, ANewRingFromEitherShooterReplacesTheLastOne) {
    LoadRings(1);
    Step();
    std::set<std::string> patterns;
    for (int press = 0; press < 12; ++press) {
        // Even presses go to the paint manager and odd ones to the spout, so after the first press
        // each ring replaces one made by the other shooter.
        if (press % 2)
            Get<game::BallManager>("/Spout").MakeANewCircle();
        else
            Get<game::PaintManager>("/PaintManager").MakeANewCircle();
        // The ring before may still be in the scene until a frame has run. So the new one is taken
        // from the back here, and the count is checked only after the step.
        SceneObject& ring = *Named("Circle").back();
        EXPECT_EQ(ring.transform().position(), game::kCircleSpawnPoint);
        EXPECT_EQ(ring.tag, "circle");
        patterns.insert(ring.GetComponent<game::CirclePattern>()->typeInfo()->name);
        Step();
        std::vector<SceneObject*> rings = Named("Circle");
        ASSERT_EQ(rings.size(), 1u) << "after press " << press;
        EXPECT_EQ(rings[0], &ring);
    }
    // Twelve presses bring up each of the three patterns. The strings must match the registered
    // type names letter for letter.
    EXPECT_EQ(patterns, (std::set<std::string>{"Circle3", "Circle4", "Cirlce5"}));
}

}  // namespace
}  // namespace rings_test
