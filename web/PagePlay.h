#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <optional>
#include <ostream>

#include "app/ArcadeOptions.h"

namespace engine {
class Renderer;
}

namespace arcade {

class ArcadeSession;
class PageInput;
class SoundPlayer;

// One run of the game in the page, driven by the browser's animation frames. It runs the same
// frames a headless run does: each is one Step of options.frameTime, paced to real time, or
// as many as fit in an animation frame when `fast` (drawn a few times a second then). A frame waits
// while the store's copy to IndexedDB or an answer from this machine is on its way. With a script
// or options.frames the run ends as a headless one does, and the page is told the outcome (page.js
// `finish`).
class PagePlay {
public:
    PagePlay(const ArcadeOptions& options, bool fast, std::ostream& out, std::ostream& err);
    ~PagePlay();
    PagePlay(const PagePlay&) = delete;
    PagePlay& operator=(const PagePlay&) = delete;

    // One animation frame at `nowMs`; false once the run is over and the loop may stop.
    bool AnimationFrame(double nowMs);

private:
    bool MayStep() const;
    void Step();
    bool Over() const;
    void Draw();
    // Ends the run: the dump, the final store copy, then the outcome to the page.
    void End();
    void Fail(int exitCode, const std::string& message);

    ArcadeOptions options_;
    bool fast_;
    std::ostream& err_;
    bool scripted_;
    std::unique_ptr<ArcadeSession> session_;
    std::optional<long long> frames_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<SoundPlayer> sound_;
    std::unique_ptr<PageInput> input_;
    double dueMs_ = -1;
    double drawnMs_ = -1e9;
    double stepMs_ = 0;  // time spent in Step, for the page's frame figure
    bool drawn_ = false;
    bool ended_ = false;
    std::string outcome_;  // the dump and exit code, once ended
};

}  // namespace arcade
