/*
 * Draws one frame into a multisampled target of its own and then resolves that into the caller's
 * framebuffer. Renderer::Draw sets the shared GL state, clears to the sky colour, and runs the
 * world pass before the canvases so that the interface lies on top. Both passes use the same
 * FlatBatch and FontAtlas, held in Parts. The GL objects live as long as the Renderer, apart from
 * the target, which is remade when the screen size changes.
 */
#include "engine/render/gl/Renderer.h"

#include <algorithm>

#include "engine/render/gl/FlatBatch.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/UIPass.h"
#include "engine/render/gl/WorldPass.h"

namespace engine {

namespace {

// A clear day behind everything.
constexpr float kSky[] = {0.55f, 0.74f, 0.9f, 1};

// The frame is drawn multisampled, then resolved into the target: smooth edges on any target.
class SampledTarget {
public:
    ~SampledTarget() { Release(); }

    // The size starts at 0x0 and Draw asks for at least 1x1, so the first call always makes the
    // buffers; later calls of the same size only bind.
    void Bind(int width, int height) {
        if (width != width_ || height != height_) Make(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }

    void ResolveInto(GLuint target) const {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        // Resolving samples requires source and destination rectangles of equal size. Only colour
        // is copied; depth stays behind.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
    }

private:
    void Make(int width, int height) {
        Release();
        width_ = width;
        height_ = height;
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Four samples, or fewer where the driver's limit is lower. Colour and depth must use the
        // same count for the framebuffer to be complete.
        GLsizei samples = std::min<GLint>(4, maxSamples);
        glGenRenderbuffers(2, renderbuffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  renderbuffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  renderbuffers_[1]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw RenderError("the GL driver cannot make a multisampled framebuffer");
    }

    // Does nothing before the first Make; zeroing the id afterwards keeps a second call from
    // deleting again.
    void Release() {
        if (!framebuffer_) return;
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(2, renderbuffers_);
        framebuffer_ = 0;
    }

    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {};
    int width_ = 0, height_ = 0;
};

}  // namespace

struct Renderer::Parts {
    FontAtlas font{FindFontFile()};
    FlatBatch flat;
    WorldPass world;
    SampledTarget target;
};

Renderer::Renderer() : parts_(std::make_unique<Parts>()) {}

// Defined here because unique_ptr needs the complete Parts to delete it, and the header only
// declares that type.
Renderer::~Renderer() = default;

void Renderer::Draw(const Scene* scene, const Screen& screen, unsigned framebuffer) {
    int width = std::max(screen.width, 1), height = std::max(screen.height, 1);
    parts_->target.Bind(width, height);
    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque background stays opaque: half-transparent over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // glClear leaves depth untouched while the depth mask is off, so writing is enabled before the
    // clear.
    glDepthMask(GL_TRUE);
    glClearColor(kSky[0], kSky[1], kSky[2], kSky[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scene) {
        parts_->world.Draw(*scene, screen, parts_->flat, parts_->font);
        DrawCanvases(*scene, screen, parts_->flat, parts_->font);
    }
    parts_->target.ResolveInto(framebuffer);
}

}  // namespace engine
