/*
 * Draws a finished set of Dear ImGui draw lists with one shader program, one vertex array and two
 * streaming buffers. Create builds these objects once and yields null when the program can't be
 * built. Render then sets the blend, depth and scissor state it needs, uploads a list's vertices
 * and indices, and issues one indexed draw per visible command with that command's clip rectangle
 * and texture. Both methods need a current OpenGL context, and both set the vertex layout through
 * PointAttributes, which acts on whatever vertex array and array buffer are bound at that moment.
 */
#include "app/client/ImGuiGl.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace orc::app {
namespace {

// The #version directive follows the opening parenthesis directly because GLSL ES wants it on the
// very first line. The attribute locations 0, 1 and 2 must match the indices used in
// PointAttributes and Create.
constexpr const char* kVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// Colour is not premultiplied by alpha here, so Render's blend function has to do that with
// GL_SRC_ALPHA.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_texture, v_uv);
}
)";

// Where the attributes of a command's vertices start: ES 3.0 has no base-vertex draw, so the
// attribute pointers move instead.
void PointAttributes(std::size_t firstVertex) {
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    // Byte offset of the command's first vertex. With the default 20-byte ImDrawVert, firstVertex
    // 100 gives base 2000, so uv is read from 2008 and the colour from 2016.
    const std::size_t base = firstVertex * sizeof(ImDrawVert);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, uv)));
    // GL_TRUE maps the colour bytes 0..255 to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, col)));
}

}  // namespace

std::unique_ptr<ImGuiGl> ImGuiGl::Create(GlFlavor flavor, std::string& error) {
    // std::make_unique can't reach the private constructor, hence the plain new.
    std::unique_ptr<ImGuiGl> r(new ImGuiGl());
    r->program_ = BuildProgram(kVertex, kFragment, flavor, error);
    if (!r->program_)
        return nullptr;
    r->projection_ = glGetUniformLocation(r->program_.Get(), "u_projection");
    r->texture_ = glGetUniformLocation(r->program_.Get(), "u_texture");
    r->vao_ = MakeVertexArray();
    r->vertices_ = MakeBuffer();
    r->indices_ = MakeBuffer();
    // The vertex array must be bound first: it records the index buffer binding, the enabled
    // attributes and their pointers set below.
    glBindVertexArray(r->vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, r->vertices_.Get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->indices_.Get());
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    PointAttributes(0);
    glBindVertexArray(0);
    return r;
}

void ImGuiGl::Render(const ImDrawData& data, PixelSize drawable) {
    if (drawable.width <= 0 || drawable.height <= 0 || data.CmdListsCount == 0)
        return;
    glViewport(0, 0, drawable.width, drawable.height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha uses its own factors so that coverage accumulates in the target: 0.5 drawn over 0.5
    // leaves 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_SCISSOR_TEST);

    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Column-major orthographic matrix with y pointing down. For a display at 0,0 of 800x600, x 0
    // and 800 become -1 and 1, while y 0 and 600 become 1 and -1.
    const float projection[16] = {
        2.0f / (r - l),    0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
        (t + b) / (b - t), 0, 1};
    glUseProgram(program_.Get());
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
    // The sampler takes a texture unit number, not a texture name, so 0 pairs with GL_TEXTURE0
    // below.
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());

    const ImVec2 clipOffset = data.DisplayPos;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Offsets in the commands count from the start of their own list, so both buffers are
        // refilled before that list is drawn.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx), list.IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (int c = 0; c < list.CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list.CmdBuffer[c];
            if (cmd.UserCallback != nullptr) {
                // ImDrawCallback_ResetRenderState is a marker value and not a real function;
                // calling it would crash.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState)
                    cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = cmd.ClipRect.x - clipOffset.x, y0 = cmd.ClipRect.y - clipOffset.y;
            const float x1 = cmd.ClipRect.z - clipOffset.x, y1 = cmd.ClipRect.w - clipOffset.y;
            // glScissor rejects a negative width or height, so empty and inverted rectangles are
            // skipped along with their draw.
            if (x1 <= x0 || y1 <= y0)
                continue;
            // OpenGL counts scissor rows from the bottom. On a drawable 600 high, a clip from y
            // 100 to 150 starts at 600 - 150 = 450 and is 50 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(drawable.height) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<std::intptr_t>(cmd.GetTexID())));
            PointAttributes(cmd.VtxOffset);
            // IdxOffset counts indices while OpenGL wants bytes: offset 300 with 2-byte indices
            // becomes 600.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
    // A scissor left on would also clip later glClear calls, and a closed depth mask would stop
    // them from clearing depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace orc::app
