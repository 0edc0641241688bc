// Soak: every shipped scene of every game mode played for a long time by a seeded random player,
// in-process through ArcadeSession, with the developer's shortcuts shown (a game that quits is
// started again). Crashes, sanitizer reports and leaks end the test process; no scene may
// report an error. The runner's scenes must also show the game going round (play, win or lose,
// next or retry, play again), and game time must run exactly while the game is neither paused
// nor hidden. Every scene's live heap must stay flat over the second half of its run; the pace
// and memory are printed as it goes.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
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
#include "support/MemoryUse.h"

namespace {

// 28 minutes of play: one to two minutes per scene in the sanitize build under ctest -j. This is
// CI's counts: the runner's scenes, and the other modes' (lighter on the CI machine's time);
// ARCADE_SOAK_FRAMES (scripts/soak) asks every scene for more.
constexpr long long kFrames = 100'000;
constexpr long long kOtherModeFrames = 20'000;
// Heavy scenes get fewer frames in CI: one whose every frame fires two balls keeps some 600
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

// What the soak reads of the transcript, counted as the lines go by: the transcript keeps only
// its latest lines.
class Tally {
public:
    // Lines ("kind: text") counted by their start, and whole lines counted exactly.
    Tally(std::vector<std::string> starts, std::vector<std::string> wholes)
        : starts_(std::move(starts)), wholes_(std::move(wholes)) {}
    Tally(const Tally&) = delete;
    Tally& operator=(const Tally&) = delete;

    // Counts what the transcript says from now on; the tally outlives it.
    void Listen(engine::Transcript& transcript) {
        transcript.echo = [this](const engine::Transcript::Line& line) { Hear(line); };
    }

    long long Starting(const std::string& start) const { return Count(start); }
    long long Exactly(const std::string& whole) const { return Count(whole); }
    long long errors() const { return errors_; }
    // The first errors, one a line.
    const std::string& firstErrors() const { return firstErrors_; }

private:
    static constexpr int kErrorsShown = 20;

    void Hear(const engine::Transcript::Line& line) {
        if (line.kind == "error" && errors_++ < kErrorsShown)
            firstErrors_ += engine::Transcript::Format(line) + "\n";
        std::string whole = line.kind + ": " + line.text;
        for (const std::string& start : starts_)
            if (whole.starts_with(start)) ++counts_[start];
        for (const std::string& exact : wholes_)
            if (whole == exact) ++counts_[exact];
    }
    long long Count(const std::string& key) const {
        auto found = counts_.find(key);
        return found == counts_.end() ? 0 : found->second;
    }

    std::vector<std::string> starts_, wholes_;
    std::map<std::string, long long> counts_;
    long long errors_ = 0;
    std::string firstErrors_;
};

// Clicks that went through: one that was ignored says so after the path.
std::string Click(const std::string& path) {
    return "input: click " + path;
}

const std::string kSceneLoad = "scene: loaded ";
const std::string kPlay = Click("/Canvas/MainMenuView/PlayButton");
const std::string kNext = Click("/Canvas/WinView/NextButton");
const std::string kRetry = Click("/Canvas/LoseView/LoseButton");

// Memory and pace, taken kSamples times in a run and printed; the live heap must be as flat
// over the second half of the run as the first half left it.
class Pulse {
public:
    static constexpr long long kSamples = 10;
    // What a scene's heap may move by between two moments of play (one level against another,
    // a pile of balls a little higher), far less than a leak of a few bytes a frame over the
    // long soak.
    static constexpr long long kHeapSlack = 2 * 1024 * 1024;

    explicit Pulse(long long frames) : every_(std::max(frames / kSamples, 1LL)) {}

    void AfterFrame(engine::Engine& engine, long long frame) {
        if (frame == 1 || frame % every_ == 0) Take(engine, frame);
    }
    // The last sample, if the run ended between two.
    void End(engine::Engine& engine, long long frame) {
        if (samples_.back().frame != frame) Take(engine, frame);
    }

    void Print(const std::string& name) const {
        for (const Sample& s : samples_)
            std::cout << name << ", frame " << s.frame << ": " << s.objects << " objects, "
                      << fmt::format("{:.3f}", s.msPerFrame)
                      << " ms a frame (processor), live heap "
                      << fmt::format("{:.2f}", s.memory.heap / 1e6) << " MB, resident "
                      << fmt::format("{:.1f}", s.memory.resident / 1e6) << " MB\n";
    }

    void ExpectFlatHeap() const {
        if (!testing_support::kHeapMeasured) return;
        const Sample& last = samples_.back();
        auto half = std::find_if(samples_.begin(), samples_.end(),
                                 [&](const Sample& s) { return s.frame >= last.frame / 2; });
        EXPECT_LE(last.memory.heap - half->memory.heap, kHeapSlack)
            << "the live heap grew from frame " << half->frame << " to frame " << last.frame;
    }

private:
    struct Sample {
        long long frame;
        double msPerFrame;  // of processor time, since the sample before
        testing_support::MemoryUse memory;
        size_t objects;
    };

    // Processor time rather than the wall clock's: the soaks share the machine.
    void Take(engine::Engine& engine, long long frame) {
        std::clock_t now = std::clock();
        long long since = samples_.empty() ? 0 : samples_.back().frame;
        double ms = 1000.0 * static_cast<double>(now - taken_) / CLOCKS_PER_SEC;
        engine::Scene* scene = engine.activeScene();
        samples_.push_back({frame, frame > since ? ms / static_cast<double>(frame - since) : 0,
                            testing_support::Measure(engine), scene ? scene->objectCount() : 0});
        taken_ = now;
    }

    long long every_;
    std::clock_t taken_ = std::clock();
    std::vector<Sample> samples_;
};

// The runner scenes stop game time while the pause panel is up or the app is hidden, and only then.
bool TimeShouldRun(engine::Engine& engine, bool appShown) {
    engine::SceneObject* pause = engine.activeScene()->FindPath("/Canvas/MainMenu/PauseScreen");
    return appShown && !(pause && pause->activeInHierarchy());
}

TEST_P(Soak, RandomPlayGoesRoundWithoutErrors) {
    const SoakCase& c = GetParam();
    const long long frames = testing_support::CountFromEnv("ARCADE_SOAK_FRAMES", c.frames);
    std::vector<std::string> starts = c.playedThrough;
    starts.push_back(kSceneLoad);
    Tally tally(starts, {kPlay, kNext, kRetry});
    Pulse pulse(frames);
    long long played = 0, wrongPace = 0, firstWrongPace = 0;
    int quits = 0;
    // A game may quit by itself (the rescue mode's exit does): it is started again, as the
    // player would open the app again, until the run has its frames.
    while (played < frames) {
        const std::uint32_t seed = c.seed + static_cast<std::uint32_t>(quits);
        app_tests::QuietSession run(c.buildIndex, seed, c.mode, true);
        arcade::ArcadeSession& session = run.session;
        engine::Engine& engine = session.engine();
        tally.Listen(engine.transcript);
        RandomPlayer player(session, seed);
        while (played < frames && !session.quitRequested()) {
            player.QueueFrame();
            run.Step();
            ++played;
            // A win moves the game on to the levels scene; come back, as starting again with
            // --scene would, so that the whole run soaks this scene.
            if (engine.scenes.ActiveBuildIndex() != c.buildIndex)
                engine.scenes.LoadScene(c.buildIndex);
            bool runs = engine.time.timeScale != 0;
            if (c.runner && runs != TimeShouldRun(engine, player.appShown()) && wrongPace++ == 0)
                firstWrongPace = played;
            pulse.AfterFrame(engine, played);
        }
        quits += session.quitRequested();
        if (played == frames) pulse.End(engine, played);
        EXPECT_EQ(session.Finish({})["errors"], 0);
        EXPECT_EQ(run.err.str(), "");
    }
    pulse.Print(c.name);
    if (quits > 0) std::cout << c.name << ": the game quit " << quits << " times\n";
    EXPECT_EQ(wrongPace, 0)
        << "frames where game time ran while paused or hidden, or stood still in play; "
        << "the first is frame " << firstWrongPace;
    pulse.ExpectFlatHeap();
    EXPECT_EQ(tally.errors(), 0) << tally.firstErrors();
    if (!c.runner) return;

    const long long loads = tally.Starting(kSceneLoad);
    const long long started = tally.Exactly(kPlay);
    const long long won = tally.Exactly(kNext);
    const long long lost = tally.Exactly(kRetry);
    std::cout << c.name << ": " << loads << " scene loads, " << started << " levels started, "
              << won << " times next, " << lost << " times retry\n";
    EXPECT_GE(loads, 10);
    EXPECT_GE(started, 10);
    EXPECT_GE(won, 3);
    EXPECT_GE(lost, 3);
    for (const std::string& marker : c.playedThrough) {
        const long long seen = tally.Starting(marker);
        std::cout << "  " << seen << " times " << marker << "\n";
        EXPECT_GE(seen, 1) << marker;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, Soak, testing::ValuesIn(ShippedScenes()),
                         testing_support::CaseName());

}  // namespace
