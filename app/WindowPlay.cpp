/*
 * Runs a session in step with real time in a visible window, or draws its current frame into an
 * offscreen framebuffer. In the loop, input goes in before the step, while sound and drawing
 * follow it and use the scene it left active. Both paths take their picture size from
 * engine.screen.
 */
#include "app/WindowPlay.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/Arcade.h"
#include "app/Sound.h"
#include "app/Window.h"
#include "app/WindowEvents.h"
#include "engine/render/gl/Offscreen.h"
#include "engine/render/gl/Renderer.h"
#include "engine/runtime/Engine.h"

namespace arcade {

std::string PlayInWindow(ArcadeSession& session, Window& window, const ArcadeOptions& options,
                         std::optional<long long> frames, std::ostream& err) {
    engine::Engine& engine = session.engine();
    engine.screen = window.size();
    WindowEvents events(engine, [&session](bool shown) { session.SetAppShown(shown); });
    engine::Renderer renderer;
    SoundPlayer sound(std::filesystem::path(options.assets) / "sounds", engine.console);
    if (std::string whyNot; !sound.OpenOutput(whyNot))
        err << "arcade: " << whyNot << "; playing without sound" << std::endl;

    using Clock = std::chrono::steady_clock;
    // The cast drops any fraction of a clock tick: with nanosecond ticks, a sixtieth of a second
    // becomes 16,666,666.
    auto frameTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(options.frameTime));
    Clock::time_point due = Clock::now();
    std::string screenshot;
    while (!frames || session.framesRun() < *frames) {
        events.HandlePending();
        if (events.closeRequested()) break;
        session.Step(options.frameTime);
        sound.Sync(engine.activeScene());
        renderer.Draw(engine.activeScene(), engine.screen, 0);
        bool last = session.quitRequested() || (frames && session.framesRun() >= *frames);
        // Pixels are read before Present, since a buffer swap may leave the back buffer undefined.
        if (last && !options.screenshot.empty())
            screenshot =
                engine::EncodePng(engine::ReadPixels(0, engine.screen.width, engine.screen.height));
        window.Present();
        if (last) break;
        // After a long stall (a debugger, a dragged window) start the pace afresh, not in a rush.
        due += frameTime;
        // A frame 100 ms late keeps its due time, so the next ones skip sleeping until they catch
        // up.
        Clock::time_point now = Clock::now();
        if (now - due > std::chrono::milliseconds(250))
            due = now;
        else
            std::this_thread::sleep_until(due);
    }
    return screenshot;
}

std::string OffscreenScreenshot(ArcadeSession& session) {
    engine::Engine& engine = session.engine();
    const engine::Screen& screen = engine.screen;
    // Declared before the renderer and framebuffer, so the context outlives both: locals are
    // destroyed in reverse order.
    engine::OffscreenContext context;
    engine::Renderer renderer;
    engine::Framebuffer target(screen.width, screen.height);
    renderer.Draw(engine.activeScene(), screen, target.id());
    return engine::EncodePng(engine::ReadPixels(target.id(), screen.width, screen.height));
}

}  // namespace arcade
