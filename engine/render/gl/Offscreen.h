#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/gl/Gl.h"

namespace engine {

// An OpenGL 3.3 core context without a window or a display (EGL on Mesa's surfaceless
// platform, software-rendered where there is no GPU): for screenshots of headless runs and
// for tests. Current on this thread from construction to destruction.
class OffscreenContext {
public:
    OffscreenContext();  // throws RenderError
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
};

// A colour framebuffer to draw into and read back.
class Framebuffer {
public:
    Framebuffer(int width, int height);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    GLuint id() const { return framebuffer_; }

private:
    GLuint framebuffer_ = 0, colour_ = 0;
};

// A picture read back from a framebuffer; x and y count from the bottom-left, like screen points.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // bottom row first

    Color At(int x, int y) const;
};

Pixels ReadPixels(GLuint framebuffer, int width, int height);
// The picture as the bytes of a PNG file; throws RenderError when it cannot be made.
std::string EncodePng(const Pixels& pixels);

}  // namespace engine
