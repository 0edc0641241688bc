// Soak: every shipped scene of every game mode played for a long time by a seeded random player,
// in-process through ArcadeSession, with the developer's shortcuts shown. Crashes, sanitizer
// reports and leaks end the test process; no scene may report an error. The runner's scenes
// must also show the game going round (play, win or lose, next or retry, play again), and game
// time must run exactly while the game is neither paused nor hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/AppVisibility.h"
#include "app/Arcade.h"
#include "app/QuietSession.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasLayout.h"
#include "support/CaseName.h"
#include "support/EnvCount.h"

namespace {

// 28 minutes of play: one to two minutes per scene in the sanitize build under ctest -j. This is
// CI's counts: the runner's scenes, and the other modes' (lighter on the CI machine's time);
// ARCADE_SOAK_FRAMES (scripts/soak) asks every scene for more.
constexpr long long kFrames = 100'000;
constexpr long long kOtherModeFrames = 20'000;
// Heavy scenes get fewer frames in CI: one whose every frame fires a ball keeps two thousand
// bodies alive, the sea bends a 6,561-vertex mesh every frame.
const std::map<std::string, long long> kHeavySceneFrames = {{"rings_Shooters", 1'500},
                                                            {"playground_Sea", 5'000}};

// A player who taps and drags anywhere on the screen, often on a button that can be pressed,
// holds the steering keys, sets the horizontal axis, moves the mouse and now and then hides
// the app for a moment. Everything comes from one seeded generator, so a run repeats.
class RandomPlayer {
    // Chances per frame, but for `drag` (per touch) and the hold in frames.
    struct Habits {
        double buttonTap, otherTap, drag, keyPress;
        int longestKeyHold;
        double axisChange;
        bool hudTaps;
    };
    static constexpr Habits kFidgety{0.02, 0.03, 0.4, 0.03, 90, 0.005, true};
    // Short nudges left and right and the axis left alone keep the runner near the middle of
    // the track, where a level can be finished.
    static constexpr Habits kCalm{0.003, 0.002, 0, 0.004, 10, 0, false};

public:
    RandomPlayer(arcade::ArcadeSession& session, std::uint32_t seed)
        : session_(session), random_(seed) {}

    // Queues this frame's input; call before each Step. A hidden app gets no input.
    void QueueFrame() {
        if (StaysHidden()) return;
        Mood();
        Touch();
        Keys();
        if (Chance(habits_.axisChange))
            Input().QueueAxis("Horizontal", Chance(0.5) ? 0.0f : Uniform(-1, 1));
        if (Chance(0.1)) Input().QueueMouseMove(RandomPoint());
        if (Chance(0.0005)) Hide();
    }

    bool appShown() const { return hiddenFrames_ == 0; }

private:
    engine::Input& Input() { return session_.engine().input; }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    float Uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    engine::Vector2 RandomPoint() {
        const engine::Screen& screen = session_.engine().screen;
        return {Uniform(0, static_cast<float>(screen.width)),
                Uniform(0, static_cast<float>(screen.height))};
    }

    // A point inside a button that a tap would press now, or anywhere when there is none.
    // A calm player leaves the HUD's buttons (pause, and the shortcuts to win or lose) alone.
    engine::Vector2 ButtonPoint() {
        engine::Scene* scene = session_.engine().activeScene();
        if (!scene) return RandomPoint();
        std::vector<engine::UIElement> buttons;
        for (const engine::UIElement& element :
             engine::LayoutCanvases(*scene, session_.engine().screen)) {
            const engine::Button* button = element.object->GetComponent<engine::Button>();
            if (button && button->IsPressable() &&
                (habits_.hudTaps || !element.object->Path().starts_with("/Canvas/HUD/")))
                buttons.push_back(element);
        }
        if (buttons.empty()) return RandomPoint();
        const engine::UIElement& chosen =
            buttons[static_cast<size_t>(Between(0, static_cast<int>(buttons.size()) - 1))];
        return {Uniform(chosen.min.x, chosen.max.x), Uniform(chosen.min.y, chosen.max.y)};
    }

    // Spells of fidgeting with the buttons and of calm play, so that some runs last to the
    // finish line.
    void Mood() {
        if (--moodFrames_ > 0) return;
        moodFrames_ = Between(300, 3000);
        habits_ = Chance(0.5) ? kFidgety : kCalm;
        // Each spell starts with the axis let go.
        Input().QueueAxis("Horizontal", 0);
    }

    // One finger: a tap stays put, a drag walks to its end point; either ends after its frames.
    void Touch() {
        if (touchFrames_ == 0) {
            bool onButton = Chance(habits_.buttonTap);
            if (!onButton && !Chance(habits_.otherTap)) return;
            touchAt_ = onButton ? ButtonPoint() : RandomPoint();
            dragTo_ = Chance(habits_.drag) ? RandomPoint() : touchAt_;
            touchFrames_ = Between(1, 30);
            Input().QueueTouch(0, engine::TouchPhase::Began, touchAt_);
            return;
        }
        touchAt_ = touchAt_ + (dragTo_ - touchAt_) / static_cast<float>(touchFrames_);
        bool ends = --touchFrames_ == 0;
        if (ends || touchAt_ != dragTo_)
            Input().QueueTouch(0, ends ? engine::TouchPhase::Ended : engine::TouchPhase::Moved,
                               touchAt_);
    }

    void Keys() {
        if (keyFrames_ > 0 && --keyFrames_ == 0) Input().QueueKey(heldKey_, false);
        if (keyFrames_ > 0 || !Chance(habits_.keyPress)) return;
        static const char* const kSteering[] = {"Left", "Right", "A", "D"};
        heldKey_ = kSteering[Between(0, 3)];
        keyFrames_ = Between(1, habits_.longestKeyHold);
        Input().QueueKey(heldKey_, true);
    }

    void Hide() {
        hiddenFrames_ = Between(1, 120);
        arcade::TellVisibility(session_.engine(), false);
    }

    // Counts a hidden spell down; the app shows again as it ends.
    bool StaysHidden() {
        if (hiddenFrames_ == 0) return false;
        if (--hiddenFrames_ == 0) arcade::TellVisibility(session_.engine(), true);
        return hiddenFrames_ > 0;
    }

    arcade::ArcadeSession& session_;
    std::mt19937 random_;
    int moodFrames_ = 0;
    Habits habits_ = kFidgety;
    int touchFrames_ = 0;
    engine::Vector2 touchAt_{0, 0}, dragTo_{0, 0};
    int keyFrames_ = 0;
    std::string heldKey_;
    int hiddenFrames_ = 0;
};

struct SoakCase {
    std::string name;  // "<mode>_<scene>"
    std::string mode;
    int buildIndex;
    std::uint32_t seed;
    long long frames;  // in CI
    // The runner's scenes are checked for going round and for their pace; other modes' only
    // for errors, until they say what their play must show.
    bool runner;
    // Transcript lines ("kind: text", by their start) that show a level really played.
    std::vector<std::string> playedThrough;
};

// Test names (and ctest's) show the case by its name, not its bytes.
void PrintTo(const SoakCase& c, std::ostream* out) {
    *out << c.name;
}

// Every scene of every game mode in the assets folder, by mode and build index.
std::vector<SoakCase> ShippedScenes() {
    struct Known {
        std::uint32_t seed;
        std::vector<std::string> playedThrough;
    };
    static const std::map<std::string, Known> runner = {
        // Across the finish line with crates left, and killed by a hazard.
        {"Levels", {101, {"sound: /AudioManager/CrateFinish", "console: Game Over"}}},
        // Every box delivered, and killed by a hazard.
        {"TestLevel", {202, {"console: Mission 2  Complete", "console: Game Over"}}},
        // Screens only: wins and losses come from the HUD's shortcuts.
        {"Spine", {303, {}}},
        // The saw through the walls and on through both trees.
        {"Destructibles", {404, {"console: Destroyed!", "console: Mission 4  Complete"}}},
        // The dropper steered over the grid fills placeholders.
        {"RayTool", {505, {"console: Remaining tasks in mission: 15"}}}};
    std::vector<std::filesystem::path> modes;
    for (const auto& entry : std::filesystem::directory_iterator(ARCADE_ASSETS_DIR))
        if (std::filesystem::exists(entry.path() / "build.json")) modes.push_back(entry.path());
    std::sort(modes.begin(), modes.end());
    std::vector<SoakCase> cases;
    for (const std::filesystem::path& folder : modes) {
        engine::GameMode mode = engine::GameMode::Load(folder);
        std::string modeName = folder.filename().string();
        for (size_t i = 0; i < mode.scenes.size(); ++i) {
            std::string scene = std::filesystem::path(mode.scenes[i]).stem().string();
            SoakCase c{modeName + "_" + scene,
                       modeName,
                       static_cast<int>(i),
                       0,
                       kOtherModeFrames,
                       false,
                       {}};
            c.seed = static_cast<std::uint32_t>(std::hash<std::string>{}(c.name));
            if (auto heavy = kHeavySceneFrames.find(c.name); heavy != kHeavySceneFrames.end())
                c.frames = heavy->second;
            if (auto known = runner.find(scene); modeName == "runner" && known != runner.end()) {
                c.seed = known->second.seed;
                c.frames = kFrames;
                c.runner = true;
                c.playedThrough = known->second.playedThrough;
            }
            cases.push_back(c);
        }
    }
    return cases;
}

class Soak : public testing::TestWithParam<SoakCase> {};

// Lines that start with `start`, written "kind: text".
long long CountLines(const std::vector<engine::Transcript::Line>& lines, const std::string& start) {
    return std::count_if(lines.begin(), lines.end(), [&](const engine::Transcript::Line& line) {
        return (line.kind + ": " + line.text).starts_with(start);
    });
}

// Clicks that went through: one that was ignored says so after the path.
long long CountClicks(const std::vector<engine::Transcript::Line>& lines, const std::string& path) {
    return std::count_if(lines.begin(), lines.end(), [&](const engine::Transcript::Line& line) {
        return line.kind == "input" && line.text == "click " + path;
    });
}

// The runner scenes stop game time while the pause panel is up or the app is hidden, and only then.
bool TimeShouldRun(engine::Engine& engine, bool appShown) {
    engine::SceneObject* pause = engine.activeScene()->FindPath("/Canvas/MainMenu/PauseScreen");
    return appShown && !(pause && pause->activeInHierarchy());
}

TEST_P(Soak, RandomPlayGoesRoundWithoutErrors) {
    const SoakCase& c = GetParam();
    const long long frames = testing_support::CountFromEnv("ARCADE_SOAK_FRAMES", c.frames);
    app_tests::QuietSession run(c.buildIndex, c.seed, c.mode, true);
    arcade::ArcadeSession& session = run.session;
    engine::Engine& engine = session.engine();
    RandomPlayer player(session, c.seed);
    long long wrongPace = 0, firstWrongPace = 0;
    while (session.framesRun() < frames && !session.quitRequested()) {
        player.QueueFrame();
        run.Step();
        // A win moves the game on to the levels scene; come back, as starting again with
        // --scene would, so that the whole run soaks this scene.
        if (engine.scenes.ActiveBuildIndex() != c.buildIndex) engine.scenes.LoadScene(c.buildIndex);
        bool runs = engine.time.timeScale != 0;
        if (c.runner && runs != TimeShouldRun(engine, player.appShown()) && wrongPace++ == 0)
            firstWrongPace = session.framesRun();
    }
    // A game may quit by itself (the rescue mode's exit does); that ends the run early.
    if (session.quitRequested())
        std::cout << c.name << ": the game quit at frame " << session.framesRun() << "\n";
    else
        EXPECT_EQ(session.framesRun(), frames);
    EXPECT_EQ(wrongPace, 0)
        << "frames where game time ran while paused or hidden, or stood still in play; "
        << "the first is frame " << firstWrongPace;
    const nlohmann::json result = session.Finish({});

    const std::vector<engine::Transcript::Line>& lines = engine.transcript.lines();
    std::string errors;
    for (const engine::Transcript::Line& line : lines)
        if (line.kind == "error") errors += engine::Transcript::Format(line) + "\n";
    EXPECT_EQ(errors, "");
    EXPECT_EQ(result["errors"], 0);
    EXPECT_EQ(run.err.str(), "");
    if (!c.runner) return;

    const long long loads = CountLines(lines, "scene: loaded ");
    const long long started = CountClicks(lines, "/Canvas/MainMenuView/PlayButton");
    const long long won = CountClicks(lines, "/Canvas/WinView/NextButton");
    const long long lost = CountClicks(lines, "/Canvas/LoseView/LoseButton");
    std::cout << c.name << ": " << loads << " scene loads, " << started << " levels started, "
              << won << " times next, " << lost << " times retry\n";
    EXPECT_GE(loads, 10);
    EXPECT_GE(started, 10);
    EXPECT_GE(won, 3);
    EXPECT_GE(lost, 3);
    for (const std::string& played : c.playedThrough) {
        const long long seen = CountLines(lines, played);
        std::cout << "  " << seen << " times " << played << "\n";
        EXPECT_GE(seen, 1) << played;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, Soak, testing::ValuesIn(ShippedScenes()),
                         testing_support::CaseName());

}  // namespace
