/*
 * Makes an OpenGL 3.3 core context with no window or surface, gives it a colour renderbuffer to
 * draw into, and turns the result into PNG bytes. An OffscreenContext has to exist first, because
 * Framebuffer and ReadPixels act on whichever context is current on the thread. ReadPixels copies
 * the picture out as packed RGB with the bottom row first, Pixels::At reads it in that order, and
 * EncodePng flips it.
 */
#include "engine/render/gl/Offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

std::string EglProblem(const char* step) {
    // eglGetError also resets the error, so this has to run straight after the failing call,
    // before another EGL call replaces the code.
    return fmt::format("cannot draw offscreen: {} (EGL error 0x{:x})", step, eglGetError());
}

EGLDisplay SurfacelessDisplay() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

OffscreenContext::OffscreenContext() {
    EGLDisplay display = SurfacelessDisplay();
    if (display == EGL_NO_DISPLAY) throw RenderError(EglProblem("no surfaceless EGL platform"));
    if (!eglInitialize(display, nullptr, nullptr))
        throw RenderError(EglProblem("EGL does not start"));
    display_ = display;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = EGL_NO_CONTEXT;
    // EGL starts out bound to OpenGL ES, so desktop OpenGL is bound before the context is made. If
    // that fails, context stays EGL_NO_CONTEXT and takes the same error path.
    if (eglBindAPI(EGL_OPENGL_API))
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        // The text is built before eglDestroyContext, which would overwrite the error code. The
        // destructor does not run for a constructor that throws, so the context is destroyed here.
        std::string problem = EglProblem("no OpenGL 3.3 core context");
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        throw RenderError(problem);
    }
    context_ = context;
}

// The display stays initialised for the rest of the process (initialising it again costs
// nothing): terminating it unloads Mesa's driver, which leaks as it goes.
OffscreenContext::~OffscreenContext() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    eglReleaseThread();
}

Framebuffer::Framebuffer(int width, int height) {
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw RenderError(fmt::format("cannot make a {}x{} framebuffer", width, height));
}

Framebuffer::~Framebuffer() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
}

Color Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range(
            fmt::format("pixel {}, {} is outside the {}x{} picture", x, y, width, height));
    // Three bytes per pixel, row 0 at the bottom: in a picture 4 wide, x 1 and y 2 give (2 * 4 +
    // 1) * 3 = 27. The bounds check above keeps a negative coordinate from wrapping to a huge
    // size_t.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb.at(i) / 255.0f, rgb.at(i + 1) / 255.0f, rgb.at(i + 2) / 255.0f, 1};
}

Pixels ReadPixels(GLuint framebuffer, int width, int height) {
    Pixels pixels{
        width, height,
        std::vector<std::uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 3)};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows are padded to 4 bytes by default: at width 5 a 15-byte row would take 16, skewing the
    // picture and writing past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.rgb.data());
    return pixels;
}

std::string EncodePng(const Pixels& pixels) {
    // PNG rows run top down.
    size_t stride = static_cast<size_t>(pixels.width) * 3;
    std::vector<std::uint8_t> topDown(pixels.rgb.size());
    // Counting back from the end puts row 0 last: with 3 rows of 12 bytes it lands at offset 24,
    // and row 2 at 0.
    for (size_t row = 0; row < static_cast<size_t>(pixels.height); ++row)
        std::copy_n(pixels.rgb.begin() + static_cast<long>(row * stride), stride,
                    topDown.end() - static_cast<long>((row + 1) * stride));
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
    };
    if (pixels.width <= 0 || pixels.height <= 0 ||
        !stbi_write_png_to_func(append, &png, pixels.width, pixels.height, 3, topDown.data(),
                                static_cast<int>(stride)))
        throw RenderError(
            fmt::format("cannot make a PNG picture of {}x{} pixels", pixels.width, pixels.height));
    return png;
}

}  // namespace engine
