#pragma once

#include <memory>
#include <string>

#include "engine/platform/Screen.h"

struct SDL_Window;

namespace arcade {

// The game's window: SDL2 with an OpenGL 3.3 core context, resizable. While it is open its
// context is current on this thread.
class Window {
public:
    // Opens a window of `size`, or returns null and says why when there is no display to
    // open it on (or no OpenGL 3.3).
    static std::unique_ptr<Window> Open(const std::string& title, const engine::Screen& size,
                                        std::string& whyNot);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    engine::Screen size() const;
    // Shows the frame drawn into framebuffer 0.
    void Present();

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;
};

}  // namespace arcade
