/*
 * Ties OpenGL object names to move-only handles, so that a name has one owner and is deleted with
 * it. The gl_delete functions give the various delete calls one signature, which lets GlHandle
 * take them as a template argument and makes a buffer and a texture different types. The Make
 * functions generate a name and wrap it at once. A suitable context must be current both when a
 * name is made and when its handle deletes it.
 */
#pragma once

#include <GLES3/gl3.h>

#include <utility>

namespace orc::app {

// Owns one OpenGL object name and deletes it with the right call. Move-only.
template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : name_(name) {}
    ~GlHandle() { Reset(); }
    // Leaves 0 in the source, so its destructor deletes nothing.
    GlHandle(GlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this check a self-move would delete the object the handle still needs.
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint Get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void Reset() {
        if (name_ != 0)
            Delete(name_);
        // Clearing the name makes a repeated Reset, or the destructor after it, harmless.
        name_ = 0;
    }

private:
    GLuint name_ = 0;
};

namespace gl_delete {
inline void Buffer(GLuint n) {
    glDeleteBuffers(1, &n);
}
inline void VertexArray(GLuint n) {
    glDeleteVertexArrays(1, &n);
}
inline void Texture(GLuint n) {
    glDeleteTextures(1, &n);
}
inline void Framebuffer(GLuint n) {
    glDeleteFramebuffers(1, &n);
}
inline void Program(GLuint n) {
    glDeleteProgram(n);
}
}  // namespace gl_delete

using GlBuffer = GlHandle<gl_delete::Buffer>;
using GlVertexArray = GlHandle<gl_delete::VertexArray>;
using GlTexture = GlHandle<gl_delete::Texture>;
using GlFramebuffer = GlHandle<gl_delete::Framebuffer>;
using GlProgram = GlHandle<gl_delete::Program>;

inline GlBuffer MakeBuffer() {
    GLuint n = 0;
    glGenBuffers(1, &n);
    return GlBuffer(n);
}
inline GlVertexArray MakeVertexArray() {
    GLuint n = 0;
    glGenVertexArrays(1, &n);
    return GlVertexArray(n);
}
inline GlTexture MakeTexture() {
    GLuint n = 0;
    glGenTextures(1, &n);
    return GlTexture(n);
}
inline GlFramebuffer MakeFramebuffer() {
    GLuint n = 0;
    glGenFramebuffers(1, &n);
    return GlFramebuffer(n);
}

}  // namespace orc::app
