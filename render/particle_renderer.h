// Draws every live particle of the enabled particle systems as camera-facing quads in one batch.
#pragma once

#include <vector>

#include "platform/render_model/mat4.h"
#include "render/frame_digest.h"
#include "render/gl_shader.h"

namespace engine {

class ParticleRenderer {
  public:
    ParticleRenderer() = default;
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    bool Init(bool gles, std::string& error);
    // Makes the frame's quads, facing the camera (camRight/camUp: its world axes).
    void Build(Vec3 camRight, Vec3 camUp);
    // Adds the quads built to a frame's digest.
    void AddTo(FrameDigest& digest) const { digest.Add(_vertices.data(), _vertices.size() * sizeof(Vertex)); }
    // Draws the quads built.
    void Draw(const Mat4& viewProj, Vec3 cameraPos, Rgba fogColor, float fogStart, float fogEnd);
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
