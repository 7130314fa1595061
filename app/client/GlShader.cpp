/*
 * Builds an OpenGL program from two shader sources written for ES 3.0. BuildProgram passes each
 * source through ShaderSourceFor, which swaps the version line for the context's flavor, then
 * through Compile, and links the results. A failure at any step puts the driver's log in the
 * caller's error string and yields an empty program; on success that string is left untouched.
 */
#include "app/client/GlShader.h"

#include <vector>

namespace orc::app {
namespace {

constexpr std::string_view kEsVersion = "#version 300 es";
constexpr std::string_view kCoreVersion = "#version 330 core";

// Returns the shader name, which the caller must delete, or 0 after writing the log to `error`.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    // The null length array tells GL to read up to the terminating zero, so the source has to be a
    // std::string and not a bare view.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that log.data() is a valid empty string even when the driver
    // reports no log.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::string ShaderSourceFor(std::string_view es3Source, GlFlavor flavor) {
    const std::string_view version = flavor == GlFlavor::Es3 ? kEsVersion : kCoreVersion;
    std::string_view body = es3Source;
    // Leading blank lines would put the version line out of its required first place.
    while (!body.empty() && (body.front() == '\n' || body.front() == ' ' || body.front() == '\r')) {
        body.remove_prefix(1);
    }
    if (body.starts_with("#version")) {
        // Cuts through the end of the version line; a source that is only that line leaves an
        // empty body.
        const auto end = body.find('\n');
        body = end == std::string_view::npos ? std::string_view{} : body.substr(end + 1);
    }
    std::string out;
    out.reserve(body.size() + version.size() + 1);
    out.append(version);
    out.push_back('\n');
    out.append(body);
    return out;
}

GlProgram BuildProgram(std::string_view vertexEs3, std::string_view fragmentEs3, GlFlavor flavor,
                       std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, ShaderSourceFor(vertexEs3, flavor), error);
    if (vs == 0)
        return GlProgram();
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, ShaderSourceFor(fragmentEs3, flavor), error);
    if (fs == 0) {
        // Shader names are plain integers with no handle to free them, so the early return must
        // delete the first one itself.
        glDeleteShader(vs);
        return GlProgram();
    }
    GlProgram program(glCreateProgram());
    glAttachShader(program.Get(), vs);
    glAttachShader(program.Get(), fs);
    glLinkProgram(program.Get());
    // Attached shaders are only marked for deletion here and go away with the program, so this one
    // place covers both link outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program.Get(), GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program.Get(), static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        // The local handle deletes the program that failed to link.
        return GlProgram();
    }
    return program;
}

}  // namespace orc::app
