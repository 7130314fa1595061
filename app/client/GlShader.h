#pragma once

#include <string>
#include <string_view>

#include "app/client/GlHandles.h"

namespace orc::app {

// Which kind of context the renderer runs on. Shaders are written once for OpenGL ES 3.0
// (`#version 300 es`), the subset phones and browsers (WebGL2) share; on a desktop core
// context only their version line changes.
enum class GlFlavor { Es3, DesktopCore33 };

// The shader source for the context: the leading `#version 300 es` line is replaced by
// `#version 330 core` on desktop contexts. Sources without a version line get one.
std::string ShaderSourceFor(std::string_view es3Source, GlFlavor flavor);

// Compiles and links a vertex and a fragment shader; on failure an empty program and the
// compiler's log in `error`.
GlProgram BuildProgram(std::string_view vertexEs3, std::string_view fragmentEs3, GlFlavor flavor,
                       std::string& error);

}  // namespace orc::app
