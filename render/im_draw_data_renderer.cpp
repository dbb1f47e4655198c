/*
 * Turns ImGui's finished draw data into GL draws through one shader, one vertex array and one pair
 * of stream buffers. Init must succeed once before the first Draw: it records the vertex layout in
 * the vertex array and hands ImGui the font texture's name, which later comes back in the draw
 * commands. Draw then copies one list at a time to the start of the buffers and issues its
 * commands with their own clip rectangle and texture. The buffers grow to the largest list met and
 * keep that size between frames.
 */
#include "render/im_draw_data_renderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdint>

namespace engine {

namespace {

// ImGui's backend shaders, word for word (GlShader puts the version line in front).
constexpr const char* kVertex = R"(
uniform mat4 ProjMtx;
in vec2 Position;
in vec2 UV;
in vec4 Color;
out vec2 Frag_UV;
out vec4 Frag_Color;
void main()
{
    Frag_UV = UV;
    Frag_Color = Color;
    gl_Position = ProjMtx * vec4(Position.xy,0,1);
}
)";

constexpr const char* kFragment = R"(
precision mediump float;
uniform sampler2D Texture;
in vec2 Frag_UV;
in vec4 Frag_Color;
out vec4 Out_Color;
void main()
{
    Out_Color = Frag_Color * texture(Texture, Frag_UV.st);
}
)";

}  // namespace

// Needs the GL context still current. A name of 0 means Init did not get as far as making that
// object.
ImDrawDataRenderer::~ImDrawDataRenderer() {
    if (_font) glDeleteTextures(1, &_font);
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

// A shader that fails to build returns false before any buffer is made or ImGui is told anything.
bool ImDrawDataRenderer::Init(bool gles, std::string& error) {
    if (!_shader.Build(kVertex, kFragment, gles, error)) return false;
    _texture = _shader.Location("Texture");
    _projection = _shader.Location("ProjMtx");
    _position = static_cast<unsigned>(glGetAttribLocation(_shader.id(), "Position"));
    _uv = static_cast<unsigned>(glGetAttribLocation(_shader.id(), "UV"));
    _colour = static_cast<unsigned>(glGetAttribLocation(_shader.id(), "Color"));

    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "reefrun_gl";
    // Desktop GL 3.3 draws from a vertex offset, so a draw list may pass 65,536 vertices.
    _baseVertex = !gles;
    // Without this flag ImGui keeps VtxOffset at 0, which is why the plain glDrawElements path in
    // Draw can leave it out.
    if (_baseVertex) io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array records this binding, so Draw gets the index buffer back by binding _vao
    // alone. The array buffer is not recorded that way and Draw binds it itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glEnableVertexAttribArray(_position);
    glEnableVertexAttribArray(_uv);
    glEnableVertexAttribArray(_colour);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glVertexAttribPointer(_position, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, pos)));
    glVertexAttribPointer(_uv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, uv)));
    // Normalised: the four colour bytes reach the shader as 0 to 1, so 255 arrives as 1.0.
    glVertexAttribPointer(_colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, col)));
    // The vertex array is released first, so that later buffer binds cannot change what it
    // recorded.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &_font);
    glBindTexture(GL_TEXTURE_2D, _font);
    // There is one level only; GL's default minifying filter wants mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows are tightly packed; a row length left over from another upload would skew the atlas.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    // ImGui puts this value into its text commands, and Draw casts it back to a GL name.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(_font)));
    return true;
}

void ImDrawDataRenderer::Draw(const ImDrawData& data, const Viewport& viewport) {
    const int fbWidth = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int fbHeight = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    // A minimised window has no pixels. Returning here leaves the GL state untouched.
    if (fbWidth <= 0 || fbHeight <= 0) return;

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that the target's coverage is kept: alpha 0.5 over 1.0 gives
    // 0.5 + 0.5 = 1.0, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, fbWidth, fbHeight);
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Column-major, with y pointing down in ImGui's space. For an 800 by 600 display at 0,0, x
    // runs from -1 at 0 to 1 at 800, and y from 1 at 0 to -1 at 600.
    const float projection[16] = {
        2.0f / (r - l), 0.0f, 0.0f, 0.0f,  0.0f, 2.0f / (t - b),    0.0f,
        0.0f,           0.0f, 0.0f, -1.0f, 0.0f, (r + l) / (l - r), (t + b) / (b - t),
        0.0f,           1.0f};
    _shader.Use();
    glUniform1i(_texture, 0);
    glUniformMatrix4fv(_projection, 1, GL_FALSE, projection);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);

    const ImVec2 clipOffset = data.DisplayPos, clipScale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const auto vtxBytes = static_cast<long>(list.VtxBuffer.Size) * static_cast<long>(sizeof(ImDrawVert));
        const auto idxBytes = static_cast<long>(list.IdxBuffer.Size) * static_cast<long>(sizeof(ImDrawIdx));
        // Storage is replaced only when a list outgrows it: lists of 100, 60 and 120 KB allocate
        // at the first and third. Each list overwrites the one before, which is fine because GL
        // carries out the earlier draws with the data they were issued with.
        if (_vboBytes < vtxBytes) {
            _vboBytes = vtxBytes;
            glBufferData(GL_ARRAY_BUFFER, _vboBytes, nullptr, GL_STREAM_DRAW);
        }
        if (_iboBytes < idxBytes) {
            _iboBytes = idxBytes;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, _iboBytes, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, vtxBytes, list.VtxBuffer.Data);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, idxBytes, list.IdxBuffer.Data);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) continue;  // the game's draw lists hold none
            // Clip rectangles are in display coordinates; this brings them to framebuffer pixels.
            // With a scale of 2 and an origin of 0, an edge at 50 lands on pixel 100.
            const float x0 = (cmd.ClipRect.x - clipOffset.x) * clipScale.x;
            const float y0 = (cmd.ClipRect.y - clipOffset.y) * clipScale.y;
            const float x1 = (cmd.ClipRect.z - clipOffset.x) * clipScale.x;
            const float y1 = (cmd.ClipRect.w - clipOffset.y) * clipScale.y;
            // An empty rectangle draws nothing, and a negative width or height would be a GL
            // error.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts scissor rows from the bottom, so the lower edge y1 gives the origin: in a
            // framebuffer 600 high, a rectangle from 100 to 200 starts at row 400.
            glScissor(static_cast<int>(x0), static_cast<int>(static_cast<float>(fbHeight) - y1),
                      static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            const GLenum type = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
            // A byte offset into the bound index buffer, not an address: index 300 with 2-byte
            // indices is 600.
            void* first = reinterpret_cast<void*>(static_cast<intptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx)));
#ifndef __EMSCRIPTEN__
            if (_baseVertex) {
                // GL adds VtxOffset to every index, so 16-bit indices reach vertices past 65,535.
                glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), type, first,
                                         static_cast<GLint>(cmd.VtxOffset));
                continue;
            }
#endif
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), type, first);
        }
    }

    // What the scene renderer leaves behind at the end of its frame.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    // Sets the colour and alpha factors together, undoing the separate ones above.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

}  // namespace engine
