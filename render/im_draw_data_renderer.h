// Draws Dear ImGui's draw data with GL, in place of ImGui's own GL backend. That backend reads some
// twenty pieces of GL state back before every frame, to put them back afterwards; in a browser each
// read is a round trip to the GPU process that waits until it has drawn everything sent before. Here
// nothing is read back: the state this draw needs is set, and afterwards the state the scene
// renderer leaves behind is set again (it is known, the scene set it). The picture is the backend's:
// the same shaders, blending, clipping and font texture.
#pragma once

#include <string>

#include "render/gl_shader.h"
#include "render/scene_renderer.h"

struct ImDrawData;

namespace engine {

class ImDrawDataRenderer {
  public:
    ImDrawDataRenderer() = default;
    ~ImDrawDataRenderer();
    ImDrawDataRenderer(const ImDrawDataRenderer&) = delete;
    ImDrawDataRenderer& operator=(const ImDrawDataRenderer&) = delete;

    // Needs a current GL context and ImGui's context with its font atlas built: makes the shader,
    // the buffers and the font texture, and tells ImGui what this renderer can do.
    bool Init(bool gles, std::string& error);
    // Draws `data`. Leaves blending, culling and clipping off, depth testing on and `viewport` set,
    // as the scene renderer leaves them, with no program, texture, vertex array or buffer bound.
    void Draw(const ImDrawData& data, const Viewport& viewport);

  private:
    GlShader _shader;
    bool _baseVertex = false;  // desktop GL: draws may start at a vertex offset (large draw lists)
    int _texture = -1, _projection = -1;
    unsigned _position = 0, _uv = 1, _colour = 2;  // attribute locations
    unsigned _vao = 0, _vbo = 0, _ibo = 0, _font = 0;
    long _vboBytes = 0, _iboBytes = 0;
};

}  // namespace engine
