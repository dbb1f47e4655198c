#include "render/scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/render_model/camera.h"
#include "platform/render_model/light.h"
#include "platform/render_model/mesh_catalog.h"
#include "platform/render_model/mesh_renderer.h"
#include "platform/render_model/render_settings.h"
#include "platform/render_model/shader.h"
#include "render/shaders.h"

namespace engine {

namespace {
constexpr const char* kGlowKeyword = "BOOLEAN_A21E3204_ON";
}  // namespace

bool SceneRenderer::Init(bool gles, std::string& error) {
    if (!_lit.Build(shaders::kLitVertex, shaders::kLitFragment, gles, error)) return false;
    if (!_background.Build(shaders::kBackgroundVertex, shaders::kBackgroundFragment, gles, error))
        return false;
    if (!_particles.Init(gles, error)) return false;
    _u = {_lit.Location("uModel"),      _lit.Location("uViewProj"),  _lit.Location("uNormalMat"),
          _lit.Location("uTint"),       _lit.Location("uLightDir"),  _lit.Location("uLightColor"),
          _lit.Location("uAmbient"),    _lit.Location("uCameraPos"), _lit.Location("uFogColor"),
          _lit.Location("uFog"),        _lit.Location("uGlow"),      _lit.Location("uEmission"),
          _lit.Location("uSmooth"),     _lit.Location("uTime"),      _lit.Location("uDissolve"),
          _lit.Location("uNoiseScale"), _lit.Location("uSwim")};
    _ub = {_background.Location("uTop"), _background.Location("uBottom"), _background.Location("uTime"),
           _background.Location("uShafts")};
    glGenVertexArrays(1, &_emptyVao);
    _colorId = Shader::PropertyToID("_Color");
    _dissolveId = Shader::PropertyToID("_Dissolve");
    _noiseId = Shader::PropertyToID("_NoiseScale");
    _opaque.reserve(512);
    _translucent.reserve(128);
    return true;
}

void SceneRenderer::WorldPose(const Transform& t, Vec3& position, Quat& rotation) const {
    position = t.position();
    rotation = t.rotation();
    if (!_poses) return;
    // The nearest parent (or the object itself) with a provided pose carries the object along.
    for (const Transform* a = &t; a; a = a->parent()) {
        Vec3 ap;
        Quat aq;
        if (!_poses(*a, ap, aq)) continue;
        if (a == &t) {
            position = ap;
            rotation = aq;
            return;
        }
        Quat inv = a->rotation().Inverse();
        Vec3 local = inv * (position - a->position());
        position = ap + aq * local;
        rotation = aq * (inv * rotation);
        return;
    }
}

void SceneRenderer::DrawBackground(float time) {
    const RenderSettings& rs = RenderSettings::Current();
    _background.Use();
    glUniform3f(_ub.top, rs.backgroundTop.r, rs.backgroundTop.g, rs.backgroundTop.b);
    glUniform3f(_ub.bottom, rs.backgroundBottom.r, rs.backgroundBottom.g, rs.backgroundBottom.b);
    glUniform1f(_ub.time, time);
    glUniform1f(_ub.shafts, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawItem(const Item& it) {
    const MeshRenderer& r = *it.renderer;
    const Material* m = r.sharedMaterial().get();
    const MaterialPropertyBlock& block = r.propertyBlock();
    Rgba tint = m ? m->color : Rgba::White();
    if (block.HasColor(_colorId)) tint = block.GetColor(_colorId);
    glUniformMatrix4fv(_u.model, 1, GL_FALSE, it.model.m);
    glUniformMatrix3fv(_u.normalMat, 1, GL_FALSE, it.normal);
    glUniform4f(_u.tint, tint.r, tint.g, tint.b, tint.a);
    glUniform1f(_u.glow, m && m->IsKeywordEnabled(kGlowKeyword) ? 1.0f : 0.0f);
    glUniform1f(_u.emission, m ? m->emission : 0.0f);
    glUniform1f(_u.smooth, m ? m->smoothness : 0.3f);
    glUniform1f(_u.dissolve, block.HasFloat(_dissolveId) ? block.GetFloat(_dissolveId) : 1.0f);
    glUniform1f(_u.noiseScale, block.HasFloat(_noiseId) ? block.GetFloat(_noiseId) : 50.0f);
    glUniform4fv(_u.swim, 1, it.swim);
    it.mesh->Draw();
}

void SceneRenderer::Render(const Viewport& vp, float time, float gameTime) {
    _stats = {};
    const RenderSettings& rs = RenderSettings::Current();
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    Camera* cam = Camera::main().Get();
    Rgba clear = cam ? cam->backgroundColor : rs.backgroundBottom;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!cam) return;
    if (rs.gradientBackground) DrawBackground(time);

    const View view = ViewOf(*cam, vp);
    Gather(view, gameTime);
    DrawItems(view, time);
    _particles.Draw(view.viewProj, view.cameraPosition, view.cameraRotation * Vec3::Right(),
                    view.cameraRotation * Vec3::Up(), rs.fogColor, rs.fogStart, rs.fogEnd);
    _stats.particles = _particles.lastCount();
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

SceneRenderer::View SceneRenderer::ViewOf(const Camera& cam, const Viewport& vp) const {
    View v;
    const float aspect = static_cast<float>(vp.width) / static_cast<float>(std::max(1, vp.height));
    // The camera too is drawn between physics steps when its rig moves at steps.
    WorldPose(cam.transform(), v.cameraPosition, v.cameraRotation);
    v.view = Mat4::RigidInverse(v.cameraPosition, v.cameraRotation);
    v.viewProj = cam.projectionMatrix(aspect) * v.view;
    v.farthest = std::min(cam.farClipPlane, RenderSettings::Current().fogEnd);
    return v;
}

bool SceneRenderer::Culled(const View& view, float depth, float radius) {
    // Behind the camera or lost in the fog.
    return depth < -radius || depth - radius > view.farthest;
}

void SceneRenderer::Gather(const View& view, float gameTime) {
    _opaque.clear();
    _translucent.clear();
    for (const MeshRenderer* r : MeshRenderer::All()) {
        if (r->mesh == PrimitiveMesh::None || !r->IsAlive()) continue;
        const Transform& t = r->transform();
        Vec3 pos;
        Quat rot;
        WorldPose(t, pos, rot);
        const Vec3 s = t.lossyScale();
        const GpuMesh& mesh = _meshes.Get(r->mesh);
        const float radius = mesh.radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        const float depth = view.view.MultiplyPoint(pos).z;
        if (Culled(view, depth, radius)) {
            ++_stats.culled;
            continue;
        }
        Item it{r, &mesh, {}, {}, depth, {0, 0, 0, 1}};
        if (const MeshEntry* entry = MeshCatalog::Find(r->mesh))
            ApplyMotion(*r, entry->motion, gameTime, s, pos, rot, it);
        it.model = Mat4::TRS(pos, rot, s);
        const Vec3 cols[3] = {rot * Vec3::Right(), rot * Vec3::Up(), rot * Vec3::Forward()};
        const float inv[3] = {s.x != 0 ? 1.0f / s.x : 0.0f, s.y != 0 ? 1.0f / s.y : 0.0f,
                              s.z != 0 ? 1.0f / s.z : 0.0f};
        for (int c = 0; c < 3; ++c) {
            it.normal[c * 3 + 0] = cols[c].x * inv[c];
            it.normal[c * 3 + 1] = cols[c].y * inv[c];
            it.normal[c * 3 + 2] = cols[c].z * inv[c];
        }
        const Material* m = r->sharedMaterial().get();
        Rgba tint = m ? m->color : Rgba::White();
        if (r->propertyBlock().HasColor(_colorId)) tint = r->propertyBlock().GetColor(_colorId);
        (mesh.translucent() || tint.a < 0.999f ? _translucent : _opaque).push_back(it);
    }
    std::sort(_translucent.begin(), _translucent.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void SceneRenderer::ApplyMotion(const MeshRenderer& r, const MeshMotion& motion, float gameTime, Vec3 scale,
                                Vec3& pos, Quat& rot, Item& it) const {
    if (motion.animate) {
        // Animated meshes move as their animator's state says.
        auto anim = r.gameObject().GetComponentInParent<Animator>();
        const bool playing = anim && anim->isActiveAndEnabled();
        AnimatedPose ap = motion.animate(playing ? anim->currentStateName() : std::string_view{},
                                         playing ? anim->normalizedTime() : 0.0f, gameTime);
        pos = pos + rot * Scale(ap.offset, scale);
        rot = rot * ap.turn;
        it.swim[0] = ap.amplitude;
        it.swim[1] = ap.frequency;
        it.swim[2] = gameTime;
        it.swim[3] = motion.waveLength;
    }
    if (motion.swayDegrees != 0.0f) {
        const float phase = pos.x * motion.swayPhaseX + pos.z * motion.swayPhaseZ;
        rot =
            rot * Quat::Euler(0.0f, motion.swayDegrees * std::sin(gameTime * motion.swaySpeed + phase), 0.0f);
    }
}

void SceneRenderer::DrawItems(const View& view, float time) {
    const RenderSettings& rs = RenderSettings::Current();
    Vec3 lightDir = Vec3(0.35f, -1.0f, 0.45f).Normalized();
    Rgba lightColor{1.0f, 0.97f, 0.9f};
    if (Light* l = Light::main().Get()) {
        lightDir = l->transform().forward();
        lightColor = Rgba(l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity);
    }
    _lit.Use();
    glUniformMatrix4fv(_u.viewProj, 1, GL_FALSE, view.viewProj.m);
    glUniform3f(_u.lightDir, lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(_u.lightColor, lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(_u.ambient, rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b);
    glUniform3f(_u.cameraPos, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform3f(_u.fogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    glUniform2f(_u.fog, rs.fogStart, rs.fogEnd);
    glUniform1f(_u.time, time);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // meshes wind clockwise in the left-handed world, which maps straight to GL's NDC
    for (const Item& it : _opaque) DrawItem(it);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Back faces stay culled: with no depth writes, a far face drawn after a near one would paint
    // over it (an arrow on a gate would show its unlit back). Thin parts are double-sided meshes.
    for (const Item& it : _translucent) DrawItem(it);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    _stats.drawn = static_cast<int>(_opaque.size() + _translucent.size());
}

}  // namespace engine
