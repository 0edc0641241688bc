#include "app/Window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>

namespace arcade {

namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, const engine::Screen& size,
                                     std::string& whyNot) {
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        whyNot = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    // Only the display that is there: probing another one prints complaints on some systems.
    const char* variable = IsSet("DISPLAY") ? "DISPLAY" : "WAYLAND_DISPLAY";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, IsSet("DISPLAY") ? "x11" : "wayland",
                            SDL_HINT_DEFAULT);
    // SDL says only that its driver is "not available" when the display is not there.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = fmt::format("the display \"{}\" named by {} could not be opened",
                             std::getenv(variable), variable);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        whyNot = std::string("no OpenGL 3.3 window: ") + SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        return nullptr;
    }
    // The loop paces itself; vsync where there is one only smooths it.
    SDL_GL_SetSwapInterval(1);
    return std::unique_ptr<Window>(new Window(window, context));
}

// SDL's video stays up for the rest of the process: shutting it down unloads the GL driver,
// which leaks as it goes.
Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

engine::Screen Window::size() const {
    engine::Screen screen;
    SDL_GetWindowSize(window_, &screen.width, &screen.height);
    return screen;
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace arcade
