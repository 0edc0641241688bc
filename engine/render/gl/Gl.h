#pragma once

#include <stdexcept>
#include <string>

// OpenGL 3.3 core through the vendor-neutral libOpenGL, which exports every core function:
// no loader needed, whichever context (SDL's window or EGL) is current.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace engine {

// Drawing could not be set up (no GL context of the right version, no font, a shader failed).
class RenderError : public std::runtime_error {
public:
    explicit RenderError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
