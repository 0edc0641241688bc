#pragma once

#include "engine/render/gl/Gl.h"

namespace engine {

// A linked vertex and fragment shader pair.
class GlProgram {
public:
    // Throws RenderError with the compiler's log.
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace engine
