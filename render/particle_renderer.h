// Draws every live particle of the enabled particle systems as camera-facing quads in one batch.
#pragma once

#include <vector>

#include "platform/render_model/mat4.h"
#include "render/gl_shader.h"

namespace engine {

class ParticleRenderer {
  public:
    ParticleRenderer() = default;
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    bool Init(bool gles, std::string& error);
    // camRight/camUp: the camera's world axes, for facing the quads to it.
    void Draw(const Mat4& viewProj, Vec3 cameraPos, Vec3 camRight, Vec3 camUp, Rgba fogColor, float fogStart,
              float fogEnd);
    int lastCount() const { return _lastCount; }

  private:
    struct Vertex {
        float pos[3];
        float uv[2];
        float color[4];
    };
    void Reserve(size_t quads);

    GlShader _shader;
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    size_t _capacity = 0;  // quads the GL buffers hold
    std::vector<Vertex> _vertices;
    int _uViewProj = -1, _uCameraPos = -1, _uFogColor = -1, _uFog = -1;
    int _lastCount = 0;
};

}  // namespace engine
