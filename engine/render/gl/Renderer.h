#pragma once

#include <memory>

#include "engine/platform/Screen.h"

namespace engine {

class Scene;

// Draws a scene; it only reads it. First the world through the main camera (meshes lit by one
// directional light, sprites, lines, world text, particles), then every canvas on top. Needs a
// current OpenGL 3.3 core context for its whole life.
class Renderer {
public:
    Renderer();  // throws RenderError (no font, a shader that fails)
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One frame of `screen`'s size into `framebuffer` (0: the window's). No scene: the empty sky.
    void Draw(const Scene* scene, const Screen& screen, unsigned framebuffer);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace engine
