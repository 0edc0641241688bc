#pragma once

#include <stdexcept>
#include <string>

#ifdef __EMSCRIPTEN__
// The page: WebGL 2, through emscripten's OpenGL ES 3.0 functions.
#include <GLES3/gl3.h>
#else
// OpenGL 3.3 core through the vendor-neutral libOpenGL, which exports every core function:
// no loader needed, whichever context (SDL's window or EGL) is current.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

namespace engine {

// The first lines of every shader: the shaders are written in what GLSL 3.30 and GLSL ES 3.00
// share.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderPrelude = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr const char* kShaderPrelude = "#version 330 core\n";
#endif

// Drawing could not be set up (no GL context of the right version, no font, a shader failed).
class RenderError : public std::runtime_error {
public:
    explicit RenderError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
