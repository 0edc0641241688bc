#include "web/PagePlay.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/Arcade.h"
#include "app/BadInput.h"
#include "app/Sound.h"
#include "engine/render/gl/Renderer.h"
#include "engine/runtime/Engine.h"
#include "web/PageInput.h"
#include "web/PageStore.h"

namespace arcade {

namespace {

// After a longer stall (a hidden tab, a debugger) the pace starts afresh, not in a rush.
constexpr double kStallMs = 250;
// Frames caught up in one animation frame at most, when the page falls behind.
constexpr int kCatchUp = 4;
// Time an animation frame spends on frames when running fast, and how often it draws then
// (drawing in software, as a test's browser does, takes far longer than a frame).
constexpr double kFastBudgetMs = 12;
constexpr double kFastDrawMs = 250;

EM_JS(void, arcade_finish, (const char* outcome),
      { Module.arcadePage.finish(JSON.parse(UTF8ToString(outcome))); });

EM_JS(void, arcade_first_frame, (), { Module.arcadePage.firstFrame(); });

EM_JS(void, arcade_frames_kept, (double frames), { Module.arcadePage.framesKept = frames; });

EM_JS(void, arcade_stepped, (double frames, double stepMs),
      { Module.arcadePage.stepped = {frames : frames, ms : stepMs}; });

EM_JS(double, arcade_device_pixel_ratio, (), { return window.devicePixelRatio || 1; });

}  // namespace

PagePlay::PagePlay(const ArcadeOptions& options, bool fast, std::ostream& out, std::ostream& err)
    : options_(options), fast_(fast), err_(err), scripted_(!options.script.empty()) {
    try {
        session_ = std::make_unique<ArcadeSession>(options_, out, err);
    } catch (const BadInput& e) {
        Fail(2, std::string("arcade: ") + e.what());
        return;
    }
    frames_ = options_.frames ? options_.frames : session_->scriptFrames();
    if (frames_ && !options_.frames)
        if (std::string late = session_->LateScriptEvents(*frames_, options_.frameTime);
            !late.empty())
            err_ << "arcade: warning: " << options_.script << ": " << late << std::endl;
    engine::Engine& engine = session_->engine();
    // A played game asks the web; a scripted one only this machine, as a headless run does.
    if (!scripted_) engine.web.SetReach(engine::WebClient::Reach::Web);

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The renderer draws into its own multisampled buffer and copies that to the canvas, which
    // WebGL allows only between buffers of one format: RGBA, every pixel opaque.
    attributes.antialias = false;
    attributes.depth = false;
    attributes.alpha = true;
    context_ = emscripten_webgl_create_context("#canvas", &attributes);
    if (context_ <= 0) {
        Fail(1, "arcade: this browser gives the page no WebGL 2");
        return;
    }
    emscripten_webgl_make_context_current(context_);
    try {
        renderer_ = std::make_unique<engine::Renderer>();
    } catch (const std::exception& e) {
        Fail(1, std::string("arcade: cannot draw: ") + e.what());
        return;
    }
    sound_ = std::make_unique<SoundPlayer>(std::filesystem::path(options_.assets) / "sounds",
                                           engine.console);
    if (std::string whyNot; !sound_->OpenOutput(whyNot))
        err_ << "arcade: " << whyNot << "; playing without sound" << std::endl;
    input_ =
        std::make_unique<PageInput>(engine, [this](bool shown) { session_->SetAppShown(shown); });
}

PagePlay::~PagePlay() = default;

bool PagePlay::AnimationFrame(double nowMs) {
    if (!session_ || !renderer_) return false;
    if (ended_) {
        // The outcome is told once the last copy of the store is in IndexedDB.
        if (page_store::Persisting()) return true;
        arcade_finish(outcome_.c_str());
        return false;
    }
    if (fast_) {
        double start = emscripten_get_now();
        while (MayStep() && !Over() && emscripten_get_now() - start < kFastBudgetMs) Step();
    } else {
        if (dueMs_ < 0 || nowMs - dueMs_ > kStallMs) dueMs_ = nowMs;
        double frameMs = options_.frameTime * 1000.0;
        for (int i = 0; i < kCatchUp && dueMs_ <= nowMs && MayStep() && !Over(); ++i) {
            Step();
            dueMs_ += frameMs;
        }
    }
    if (ended_) return true;
    bool over = Over();
    if (!fast_ || over || nowMs - drawnMs_ >= kFastDrawMs) {
        Draw();
        drawnMs_ = nowMs;
    }
    if (over && MayStep()) End();
    return true;
}

bool PagePlay::MayStep() const {
    if (ended_ || page_store::Persisting()) return false;
    // Whatever the frames so far wrote is in IndexedDB now.
    arcade_frames_kept(static_cast<double>(session_->framesRun()));
    return !session_->engine().web.awaitingThisMachine();
}

bool PagePlay::Over() const {
    return session_->quitRequested() || (frames_ && session_->framesRun() >= *frames_);
}

void PagePlay::Step() {
    try {
        double start = emscripten_get_now();
        session_->Step(options_.frameTime);
        stepMs_ += emscripten_get_now() - start;
        arcade_stepped(static_cast<double>(session_->framesRun()), stepMs_);
        sound_->Sync(session_->engine().activeScene());
    } catch (const BadInput& e) {
        Fail(2, std::string("arcade: ") + e.what());
        return;
    } catch (const std::exception& e) {
        Fail(1, std::string("arcade: the run stopped: ") + e.what());
        return;
    }
    if (page_store::Changed()) page_store::Persist();
}

void PagePlay::Draw() {
    engine::Engine& engine = session_->engine();
    // A script's frames are drawn at the script's screen size; a played game's at the canvas's.
    if (!scripted_) {
        double width = 0, height = 0;
        emscripten_get_element_css_size("#canvas", &width, &height);
        double ratio = arcade_device_pixel_ratio();
        engine::Screen wanted{std::max(1, static_cast<int>(width * ratio + 0.5)),
                              std::max(1, static_cast<int>(height * ratio + 0.5))};
        if (wanted.width != engine.screen.width || wanted.height != engine.screen.height)
            engine.screen = wanted;
    }
    int canvasWidth = 0, canvasHeight = 0;
    emscripten_get_canvas_element_size("#canvas", &canvasWidth, &canvasHeight);
    if (canvasWidth != engine.screen.width || canvasHeight != engine.screen.height)
        emscripten_set_canvas_element_size("#canvas", engine.screen.width, engine.screen.height);
    renderer_->Draw(engine.activeScene(), engine.screen, 0);
    if (!drawn_) {
        drawn_ = true;
        arcade_first_frame();
    }
}

void PagePlay::End() {
    ended_ = true;
    long long frames = session_->framesRun();
    nlohmann::json dump;
    try {
        dump = session_->Finish(options_.inspect);
    } catch (const std::exception& e) {
        Fail(1, std::string("arcade: the run stopped: ") + e.what());
        return;
    }
    int errors = dump["errors"].get<int>();
    if (errors > 0)
        err_ << fmt::format(
                    "arcade: the game reported {} error{}; they are the \"error\" lines "
                    "of the transcript",
                    errors, errors == 1 ? "" : "s")
             << std::endl;
    nlohmann::json outcome = {{"exitCode", errors > 0 ? 1 : 0},
                              {"dump", dump},
                              {"stepMs", frames ? stepMs_ / static_cast<double>(frames) : 0.0}};
    outcome_ = outcome.dump();
    if (page_store::Changed()) page_store::Persist();
}

void PagePlay::Fail(int exitCode, const std::string& message) {
    err_ << message << std::endl;
    ended_ = true;
    outcome_ = nlohmann::json{{"exitCode", exitCode}, {"message", message}}.dump();
    if (!session_ || !renderer_) arcade_finish(outcome_.c_str());
}

}  // namespace arcade
