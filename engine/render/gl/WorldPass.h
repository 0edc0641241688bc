#pragma once

#include "engine/platform/Screen.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/Meshes.h"

namespace engine {

class Scene;
class FlatBatch;
class FontAtlas;

// The world through the scene's main camera (nothing without one): opaque meshes, then
// see-through meshes far to near, lit by the sun and the first eight enabled lights (in
// hierarchy order), with their materials' emission; then sprites, lines, world text and
// particles.
class WorldPass {
public:
    WorldPass();
    void Draw(const Scene& scene, const Screen& screen, FlatBatch& flat, const FontAtlas& font);

private:
    void SetLamps(const Scene& scene);

    GlProgram lit_;
    GLint modelUniform_, viewProjectionUniform_, normalMatrixUniform_, colorUniform_,
        emissionUniform_, lightUniform_;
    GLint lampCountUniform_, lampPositionUniform_, lampColorUniform_, lampRangeUniform_,
        lampDirectionUniform_, lampCosHalfAngleUniform_;
    MeshCache meshes_;
};

}  // namespace engine
