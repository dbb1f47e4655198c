/*
 * Expands particles into camera-facing quads on the CPU and draws them all with one indexed call.
 * Build fills _vertices, which AddTo and Draw then read, so Build comes first in a frame. Reserve
 * keeps an index buffer large enough for the quads; its pattern never changes, so only vertices
 * are sent each frame.
 */
#include "render/particle_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/transform.h"
#include "platform/render_model/particle_system.h"
#include "render/shaders.h"

namespace engine {

ParticleRenderer::~ParticleRenderer() {
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

// The attribute locations 0 to 2 set here must match the particle shader's inputs. The index
// buffer joins the vertex array in Reserve.
bool ParticleRenderer::Init(bool gles, std::string& error) {
    if (!_shader.Build(shaders::kParticleVertex, shaders::kParticleFragment, gles, error)) return false;
    _uViewProj = _shader.Location("uViewProj");
    _uCameraPos = _shader.Location("uCameraPos");
    _uFogColor = _shader.Location("uFogColor");
    _uFog = _shader.Location("uFog");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    Reserve(1024);
    return true;
}

// At least doubles, so a slowly growing count seldom rebuilds the indices: from 1024, asking for
// 1500 gives 2048 and asking for 5000 gives 5000.
void ParticleRenderer::Reserve(size_t quads) {
    if (quads <= _capacity) return;
    _capacity = std::max(quads, _capacity * 2);
    std::vector<uint32_t> idx;
    idx.reserve(_capacity * 6);
    for (uint32_t q = 0; q < _capacity; ++q) {
        uint32_t b = q * 4;
        // Two triangles share the diagonal from corner 0 to corner 2; quad 2 gets 8, 9, 10 and 8,
        // 10, 11.
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindVertexArray(_vao);
    // Must follow the vertex array's bind, which records it for Draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * 4 * sizeof(Vertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    _vertices.reserve(_capacity * 4);
}

void ParticleRenderer::Build(Vec3 right, Vec3 up) {
    _vertices.clear();
    for (const ParticleSystem* ps : ParticleSystem::All()) {
        if (ps->particles().empty()) continue;
        // Local particles follow their system's transform; the others already hold world
        // positions.
        const bool local = ps->simulationSpace == ParticleSystem::Space::Local;
        Mat4 world;
        float sizeScale = 1.0f;
        if (local) {
            const Transform& t = ps->transform();
            Vec3 s = t.lossyScale();
            world = Mat4::TRS(t.position(), t.rotation(), s);
            // A quad has one size, so an uneven scale is averaged: 2, 2, 5 gives 3. Mirroring does
            // not make it negative.
            sizeScale = (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
        }
        for (const Particle& p : ps->particles()) {
            float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            // Half the side, since the corners lie this far from the centre. Size 0.4 with an end
            // factor of 0.5 at half its life is 0.4 * 0.75 * 0.5 = 0.15.
            float size = p.size * sizeScale * (1.0f + (ps->endSizeFactor - 1.0f) * life) * 0.5f;
            float alpha = p.color.a * (ps->fadeOut ? 1.0f - life : 1.0f);
            Vec3 c = local ? world.MultiplyPoint(p.position) : p.position;
            Vec3 r = right * size, u = up * size;
            // Goes round the quad in the order of uvs and of the index pattern; change the three
            // together.
            const Vec3 corners[4] = {c - r - u, c - r + u, c + r + u, c + r - u};
            const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (int k = 0; k < 4; ++k)
                _vertices.push_back({{corners[k].x, corners[k].y, corners[k].z},
                                     {uvs[k][0], uvs[k][1]},
                                     {p.color.r, p.color.g, p.color.b, alpha}});
        }
    }
    _lastCount = static_cast<int>(_vertices.size() / 4);
}

void ParticleRenderer::Draw(const Mat4& viewProj, Vec3 camPos, Rgba fog, float fogStart, float fogEnd) {
    const size_t quads = _vertices.size() / 4;
    if (quads == 0) return;
    // Comes before the binds below, because growing leaves no vertex array bound.
    Reserve(quads);
    _shader.Use();
    glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, viewProj.m);
    glUniform3f(_uCameraPos, camPos.x, camPos.y, camPos.z);
    glUniform3f(_uFogColor, fog.r, fog.g, fog.b);
    glUniform2f(_uFog, fogStart, fogEnd);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Fresh storage each frame: the frames still being drawn keep reading theirs, and nothing waits
    // for them (writing into storage in use makes the driver wait until they are drawn).
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are still hidden by nearer opaque meshes, but write no depth and so do not cut
    // each other out.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    // Depth writes must be back on before the next frame, as glClear obeys this mask too.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
