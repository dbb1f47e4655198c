#include "render/scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/render_model/camera.h"
#include "platform/render_model/light.h"
#include "platform/render_model/mesh_catalog.h"
#include "platform/render_model/mesh_renderer.h"
#include "platform/render_model/render_settings.h"
#include "platform/render_model/shader.h"
#include "render/frame_digest.h"
#include "render/shaders.h"

namespace engine {

namespace {
constexpr const char* kGlowKeyword = "BOOLEAN_A21E3204_ON";
}  // namespace

bool SceneRenderer::Init(bool gles, std::string& error) {
    _gles = gles;
    if (!_lit.Build(shaders::kLitVertex, shaders::kLitFragment, gles, error)) return false;
    if (!_litDissolving.Build(shaders::kLitVertex, shaders::kLitFragment, gles, error, "#define DISSOLVE\n"))
        return false;
    if (!_background.Build(shaders::kBackgroundVertex, shaders::kBackgroundFragment, gles, error))
        return false;
    if (!_particles.Init(gles, error)) return false;
    _u = Locations(_lit);
    _uDissolving = Locations(_litDissolving);
    _ub = {_background.Location("uTop"), _background.Location("uBottom"), _background.Location("uTime"),
           _background.Location("uShafts")};
    glGenVertexArrays(1, &_emptyVao);
    glGenBuffers(1, &_instanceBuffer);
    _colorId = Shader::PropertyToID("_Color");
    _dissolveId = Shader::PropertyToID("_Dissolve");
    _noiseId = Shader::PropertyToID("_NoiseScale");
    _opaque.reserve(512);
    _runs.reserve(128);
    _translucent.reserve(128);
    _instances.reserve(640);
    return true;
}

SceneRenderer::LitUniforms SceneRenderer::Locations(const GlShader& lit) const {
    return {lit.Location("uViewProj"), lit.Location("uLightDir"),  lit.Location("uLightColor"),
            lit.Location("uAmbient"),  lit.Location("uCameraPos"), lit.Location("uFogColor"),
            lit.Location("uFog"),      lit.Location("uTime")};
}

SceneRenderer::~SceneRenderer() {
#ifndef __EMSCRIPTEN__
    if (_samplesQuery) glDeleteQueries(1, &_samplesQuery);
#endif
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
}

SceneRenderer::Placement SceneRenderer::PlacementOf(const MeshRenderer& r, const View& view) {
    const Transform& t = r.transform();
    Placement at;
    WorldPose(t, at.position, at.rotation);
    at.scale = t.lossyScale();
    at.mesh = &_meshes.Get(r.mesh);
    const Vec3 s = at.scale;
    at.radius = at.mesh->radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    at.depth = view.view.MultiplyPoint(at.position).z;
    return at;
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

// Counting samples is desktop GL's (OpenGL ES has only a yes-or-no query).
void SceneRenderer::BeginSampleCount() {
#ifndef __EMSCRIPTEN__
    if (!_countSamples || _gles) return;
    if (!_samplesQuery) glGenQueries(1, &_samplesQuery);
    glBeginQuery(GL_SAMPLES_PASSED, _samplesQuery);
#endif
}

void SceneRenderer::EndSampleCount() {
#ifndef __EMSCRIPTEN__
    if (!_countSamples || _gles) return;
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 samples = 0;
    glGetQueryObjectui64v(_samplesQuery, GL_QUERY_RESULT, &samples);
    _stats.samplesShaded = static_cast<int64_t>(samples);
#endif
}

void SceneRenderer::DrawBackground(float time) {
    const RenderSettings& rs = RenderSettings::Current();
    _background.Use();
    glUniform3f(_ub.top, rs.backgroundTop.r, rs.backgroundTop.g, rs.backgroundTop.b);
    glUniform3f(_ub.bottom, rs.backgroundBottom.r, rs.backgroundBottom.g, rs.backgroundBottom.b);
    glUniform1f(_ub.time, time);
    glUniform1f(_ub.shafts, 1.0f);
    // At the far plane, after the opaque meshes: only the pixels they left empty are shaded.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Shade(const MeshRenderer& r, MeshInstance& in) const {
    const Material* m = r.sharedMaterial().get();
    const MaterialPropertyBlock& block = r.propertyBlock();
    Rgba tint = m ? m->color : Rgba::White();
    if (block.HasColor(_colorId)) tint = block.GetColor(_colorId);
    in.tint[0] = tint.r;
    in.tint[1] = tint.g;
    in.tint[2] = tint.b;
    in.tint[3] = tint.a;
    in.shading[0] = m && m->IsKeywordEnabled(kGlowKeyword) ? 1.0f : 0.0f;
    in.shading[1] = m ? m->emission : 0.0f;
    in.shading[2] = m ? m->smoothness : 0.3f;
    in.shading[3] = block.HasFloat(_dissolveId) ? block.GetFloat(_dissolveId) : 1.0f;
    in.noiseScale = block.HasFloat(_noiseId) ? block.GetFloat(_noiseId) : 50.0f;
}

uint64_t SceneRenderer::Prepare(const Viewport& vp, float gameTime) {
    const RenderSettings& rs = RenderSettings::Current();
    _frame.viewport = vp;
    Camera* cam = Camera::main().Get();
    _frame.camera = cam != nullptr;
    _frame.clear = cam ? cam->backgroundColor : rs.backgroundBottom;
    _gathered = {};
    FrameDigest digest;
    digest.Add(vp);
    digest.Add(_frame.clear);
    digest.Add(_frame.camera);
    if (!cam) return digest.value();

    _frame.view = ViewOf(*cam, vp);
    const View& view = _frame.view;
    Gather(view, gameTime);
    _particles.Build(view.cameraRotation * Vec3::Right(), view.cameraRotation * Vec3::Up());
    _frame.lightDir = Vec3(0.35f, -1.0f, 0.45f).Normalized();
    _frame.lightColor = Rgba{1.0f, 0.97f, 0.9f};
    if (Light* l = Light::main().Get()) {
        _frame.lightDir = l->transform().forward();
        _frame.lightColor =
            Rgba(l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity);
    }
    digest.Add(view.viewProj);
    digest.Add(view.cameraPosition);
    digest.Add(view.cameraRotation);
    digest.Add(_frame.lightDir);
    digest.Add(_frame.lightColor);
    digest.Add(rs.ambientLight);
    digest.Add(rs.fogColor);
    digest.Add(rs.fogStart);
    digest.Add(rs.fogEnd);
    digest.Add(rs.gradientBackground);
    digest.Add(rs.backgroundTop);
    digest.Add(rs.backgroundBottom);
    for (const std::vector<Item>* list : {&_opaque, &_translucent}) {
        digest.Add(list->size());
        for (const Item& it : *list) {
            digest.Add(it.mesh);
            digest.Add(it.meshKey);
            digest.Add(it.batch);
            digest.Add(it.instance);
        }
    }
    _still.AddTo(digest);
    _moving.AddTo(digest);
    _particles.AddTo(digest);
    return digest.value();
}

void SceneRenderer::Draw(float time) {
    _stats = _gathered;
    const Viewport& vp = _frame.viewport;
    const RenderSettings& rs = RenderSettings::Current();
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glClearColor(_frame.clear.r, _frame.clear.g, _frame.clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!_frame.camera) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const View& view = _frame.view;
    BeginSampleCount();
    DrawItems(view, time);
    _particles.Draw(view.viewProj, view.cameraPosition, rs.fogColor, rs.fogStart, rs.fogEnd);
    _stats.particles = _particles.lastCount();
    if (_stats.particles > 0) ++_stats.drawCalls;
    EndSampleCount();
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
    v.pixelX = 2.0f / static_cast<float>(std::max(1, vp.width));
    v.pixelY = 2.0f / static_cast<float>(std::max(1, vp.height));
    return v;
}

bool SceneRenderer::Culled(const View& view, float depth, float radius) {
    // Behind the camera or lost in the fog.
    return depth < -radius || depth - radius > view.farthest;
}

void SceneRenderer::ScreenBounds(const View& view, const Mat4& model, Vec3 lo, Vec3 hi, float out[4],
                                 ScreenHull& hull) {
    const Mat4 mvp = view.viewProj * model;
    const float* m = mvp.m;
    out[0] = out[1] = 1e30f;
    out[2] = out[3] = -1e30f;
    float px[8], py[8];
    for (int k = 0; k < 8; ++k) {
        const float x = k & 1 ? hi.x : lo.x, y = k & 2 ? hi.y : lo.y, z = k & 4 ? hi.z : lo.z;
        const float w = m[3] * x + m[7] * y + m[11] * z + m[15];
        if (w < 1e-3f) {
            out[0] = out[1] = -1e30f;
            out[2] = out[3] = 1e30f;
            hull.Set(px, py, 0);
            return;
        }
        const float sx = (m[0] * x + m[4] * y + m[8] * z + m[12]) / w;
        const float sy = (m[1] * x + m[5] * y + m[9] * z + m[13]) / w;
        out[0] = std::min(out[0], sx);
        out[1] = std::min(out[1], sy);
        out[2] = std::max(out[2], sx);
        out[3] = std::max(out[3], sy);
        px[k] = sx / view.pixelX;
        py[k] = sy / view.pixelY;
    }
    hull.Set(px, py, 8);
    // Rasterising rounds to pixels: a margin of a few.
    out[0] -= 3.0f * view.pixelX;
    out[1] -= 3.0f * view.pixelY;
    out[2] += 3.0f * view.pixelX;
    out[3] += 3.0f * view.pixelY;
}

void SceneRenderer::Describe(const MeshRenderer& r, float gameTime, Vec3 pos, Quat rot, Vec3 s,
                             MeshInstance& in, Mat4& model) const {
    in.swim[3] = 1.0f;  // rigid unless its motion says otherwise
    if (const MeshEntry* entry = MeshCatalog::Find(r.mesh))
        ApplyMotion(r, entry->motion, gameTime, s, pos, rot, in.swim);
    model = Mat4::TRS(pos, rot, s);
    std::copy(std::begin(model.m), std::end(model.m), in.model);
    const Vec3 cols[3] = {rot * Vec3::Right(), rot * Vec3::Up(), rot * Vec3::Forward()};
    const float inv[3] = {s.x != 0 ? 1.0f / s.x : 0.0f, s.y != 0 ? 1.0f / s.y : 0.0f,
                          s.z != 0 ? 1.0f / s.z : 0.0f};
    for (int c = 0; c < 3; ++c) {
        in.normal[c * 3 + 0] = cols[c].x * inv[c];
        in.normal[c * 3 + 1] = cols[c].y * inv[c];
        in.normal[c * 3 + 2] = cols[c].z * inv[c];
    }
    Shade(r, in);
}

bool SceneRenderer::MayKeepStill(const MeshRenderer& r, const GpuMesh& mesh, const MeshInstance& in) {
    if (mesh.translucent() || in.tint[3] < 0.999f || in.shading[3] < 1.0f) return false;
    const MeshEntry* entry = MeshCatalog::Find(r.mesh);
    return !entry || (!entry->motion.animate && entry->motion.swayDegrees == 0.0f);
}

void SceneRenderer::SceneReplaced() {
    _still.Clear();
    _movers.clear();
    _staticNeeded = false;
}

bool SceneRenderer::Mover(const MeshRenderer* r) const {
    return std::binary_search(_movers.begin(), _movers.end(), static_cast<const void*>(r));
}

void SceneRenderer::BuildStatic(const View& view, float gameTime) {
    _framesSinceStaticBuild = 0;
    _staticNeeded = false;
    std::vector<StaticBatch::Source> sources;
    sources.reserve(MeshRenderer::All().size());
    std::vector<const void*> movers;  // those still there
    for (const MeshRenderer* r : MeshRenderer::All()) {
        if (r->mesh == PrimitiveMesh::None || !r->IsAlive()) continue;
        if (Mover(r)) {
            movers.push_back(r);
            continue;
        }
        const Placement at = PlacementOf(*r, view);
        if (at.depth + at.radius < 0.0f) continue;  // behind the camera, which does not go back
        // In the order in which the far end of the view reaches them: what is seen is one stretch
        // from the camera on. What is large enough to be seen from everywhere (the sea floor) goes
        // after everything now in view, so that what lies in front of it hides its pixels before
        // they are shaded.
        const float along = at.radius > view.farthest * 0.5f ? view.farthest : at.depth - at.radius;
        StaticBatch::Source src{r, r->mesh, nullptr, {}, along, at.position, at.radius};
        Mat4 model;
        Describe(*r, gameTime, at.position, at.rotation, at.scale, src.instance, model);
        if (!MayKeepStill(*r, *at.mesh, src.instance)) continue;
        src.data = &_meshes.Data(r->mesh);
        sources.push_back(src);
    }
    _still.Build(sources);
    std::sort(movers.begin(), movers.end());
    _movers.swap(movers);
}

void SceneRenderer::Gather(const View& view, float gameTime) {
    _gathered = {};
    _opaque.clear();
    _translucent.clear();
    if (_staticNeeded) BuildStatic(view, gameTime);
    ++_framesSinceStaticBuild;
    _still.BeginFrame(view.view);
    int order = 0, loose = 0;
    for (const MeshRenderer* r : MeshRenderer::All()) {
        if (r->mesh == PrimitiveMesh::None || !r->IsAlive()) continue;
        const Placement at = PlacementOf(*r, view);
        if (Culled(view, at.depth, at.radius)) {
            _still.Seen(r);
            ++_gathered.culled;
            continue;
        }
        const GpuMesh& mesh = *at.mesh;
        Item it{&mesh, r->mesh.value, r->mesh.value, order++, at.depth, {}, {}, {}, 0};
        MeshInstance& in = it.instance;
        Mat4 model;
        Describe(*r, gameTime, at.position, at.rotation, at.scale, in, model);
        if (_still.Claim(r, r->mesh, in)) continue;
        if (mesh.translucent() || in.tint[3] < 0.999f) {
            // The body wave bends vertices sideways by up to 1.44 amplitudes of the wave's length.
            const float wave = std::fabs(in.swim[0]) * std::fabs(in.swim[3]) * 1.44f;
            ScreenBounds(view, model, mesh.boundsMin() - Vec3(wave, 0, 0),
                         mesh.boundsMax() + Vec3(wave, 0, 0), it.screen, it.hull);
            _translucent.push_back(it);
        } else {
            if (MayKeepStill(*r, mesh, in) && !Mover(r)) ++loose;
            _opaque.push_back(it);
        }
    }
    _still.EndFrame();
    // What moved once is taken for a mover: no later merge takes it in.
    const size_t known = _movers.size();
    _still.TakeChanged(_movers);
    if (_movers.size() > known) std::sort(_movers.begin(), _movers.end());
    // A new merge when objects that may keep still are drawn one by one: at once when nothing of the
    // last merge is seen any more (a new level), else only now and then, and when they are many.
    if (loose >= kStaticRebuildAt &&
        (_still.claimed() == 0 ||
         (loose > _still.claimed() && _framesSinceStaticBuild >= kStaticStaleFrames) ||
         (loose >= 4 * kStaticRebuildAt && _framesSinceStaticBuild >= kStaticRebuildFrames)))
        _staticNeeded = true;
    // Opaque copies of a mesh are drawn together; which goes first among them is the scene's order.
    // The batches go in the order their meshes first appear, which keeps the scene's order where
    // coplanar faces of different meshes meet (the later one wins the depth tie).
    _firstSeen.assign(static_cast<size_t>(std::max(MeshCatalog::End(), 1)), -1);
    for (Item& it : _opaque) {
        const auto key =
            static_cast<size_t>(std::clamp(it.meshKey, 0, static_cast<int>(_firstSeen.size()) - 1));
        if (_firstSeen[key] < 0) _firstSeen[key] = it.order;
        it.meshKey = _firstSeen[key];
    }
    std::sort(_opaque.begin(), _opaque.end(), [](const Item& a, const Item& b) {
        return a.meshKey != b.meshKey ? a.meshKey < b.meshKey : a.order < b.order;
    });
    PickMoving();
    std::sort(_translucent.begin(), _translucent.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
    BatchTranslucent();
}

namespace {
// Whether two see-through items may cover a pixel in common: their rectangles (with a margin of a
// few pixels for rounding) meet, and so do their outlines.
bool Overlap(const float a[4], const ScreenHull& ha, const float b[4], const ScreenHull& hb) {
    return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3] && ha.Overlaps(hb, 3.0f);
}
}  // namespace

void SceneRenderer::PickMoving() {
    _moving.Begin();
    _movingCount = 0;
    // The runs of one mesh that may go: the smallest first while the stream has room, so that as
    // many meshes as fit leave the instanced list.
    _runs.clear();
    for (size_t begin = 0; begin < _opaque.size();) {
        size_t end = begin + 1;
        while (end < _opaque.size() && _opaque[end].meshKey == _opaque[begin].meshKey) ++end;
        bool fit = end - begin <= kMovingCopies;
        for (size_t i = begin; i < end && fit; ++i) fit = _opaque[i].instance.shading[3] >= 1.0f;
        if (fit) {
            const size_t vertices =
                (end - begin) * _meshes.Data(MeshId(_opaque[begin].meshId)).indices.size();
            _runs.push_back({begin, end, vertices, false});
        }
        begin = end;
    }
    std::sort(_runs.begin(), _runs.end(), [](const Run& a, const Run& b) { return a.vertices < b.vertices; });
    size_t room = MovingBatch::kMostVertices;
    for (Run& run : _runs) {
        if (run.vertices > room) break;
        room -= run.vertices;
        run.take = true;
    }
    // Into the stream in the list's order; the rest stays.
    std::sort(_runs.begin(), _runs.end(), [](const Run& a, const Run& b) { return a.begin < b.begin; });
    size_t kept = 0, next = 0;
    for (size_t i = 0; i < _opaque.size(); ++i) {
        while (next < _runs.size() && _runs[next].end <= i) ++next;
        const bool take = next < _runs.size() && _runs[next].begin <= i && _runs[next].take;
        if (take) {
            _moving.Add(_meshes.Data(MeshId(_opaque[i].meshId)), _opaque[i].instance);
            ++_movingCount;
        } else {
            _opaque[kept++] = _opaque[i];
        }
    }
    _opaque.resize(kept);
}

void SceneRenderer::BatchTranslucent() {
    // Far to near, every item must follow those before it that it may cover or be covered by;
    // items apart from each other may go in any order. Drawn in an order that keeps to that, taking
    // the next item of the current batch's mesh while there is one that may go now.
    const size_t n = _translucent.size();
    _covers.assign(n * n, 0);
    _waitingFor.assign(n, 0);
    for (size_t j = 0; j < n; ++j)
        for (size_t i = 0; i < j; ++i)
            if (Overlap(_translucent[i].screen, _translucent[i].hull, _translucent[j].screen,
                        _translucent[j].hull)) {
                _covers[i * n + j] = 1;
                ++_waitingFor[j];
            }
    _batchMeshes.clear();
    _placed.assign(n, 0);
    int mesh = -1;
    for (size_t placed = 0; placed < n; ++placed) {
        size_t next = n, firstFree = n;
        for (size_t i = 0; i < n && next == n; ++i) {
            if (_placed[i] || _waitingFor[i] > 0) continue;
            if (firstFree == n) firstFree = i;
            if (_translucent[i].meshKey == mesh) next = i;
        }
        if (next == n) {
            next = firstFree;
            mesh = _translucent[next].meshKey;
            _batchMeshes.push_back(mesh);
        }
        Item& it = _translucent[next];
        it.batch = static_cast<int>(_batchMeshes.size()) - 1;
        it.order = static_cast<int>(placed);
        _placed[next] = 1;
        for (size_t j = next + 1; j < n; ++j)
            if (_covers[next * n + j]) --_waitingFor[j];
    }
    std::sort(_translucent.begin(), _translucent.end(),
              [](const Item& a, const Item& b) { return a.order < b.order; });
}

void SceneRenderer::ApplyMotion(const MeshRenderer& r, const MeshMotion& motion, float gameTime, Vec3 scale,
                                Vec3& pos, Quat& rot, float swim[4]) const {
    if (motion.animate) {
        // Animated meshes move as their animator's state says.
        auto anim = r.gameObject().GetComponentInParent<Animator>();
        const bool playing = anim && anim->isActiveAndEnabled();
        AnimatedPose ap = motion.animate(playing ? anim->currentStateName() : std::string_view{},
                                         playing ? anim->normalizedTime() : 0.0f, gameTime);
        pos = pos + rot * Scale(ap.offset, scale);
        rot = rot * ap.turn;
        swim[0] = ap.amplitude;
        swim[1] = ap.frequency;
        swim[2] = gameTime;
        swim[3] = motion.waveLength;
    }
    if (motion.swayDegrees != 0.0f) {
        const float phase = pos.x * motion.swayPhaseX + pos.z * motion.swayPhaseZ;
        rot =
            rot * Quat::Euler(0.0f, motion.swayDegrees * std::sin(gameTime * motion.swaySpeed + phase), 0.0f);
    }
}

void SceneRenderer::SetFrameUniforms(const GlShader& lit, const LitUniforms& u, const View& view,
                                     float time) const {
    const RenderSettings& rs = RenderSettings::Current();
    const Vec3 lightDir = _frame.lightDir;
    const Rgba lightColor = _frame.lightColor;
    lit.Use();
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, view.viewProj.m);
    glUniform3f(u.lightDir, lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(u.lightColor, lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(u.ambient, rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b);
    glUniform3f(u.cameraPos, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform3f(u.fogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    glUniform2f(u.fog, rs.fogStart, rs.fogEnd);
    glUniform1f(u.time, time);
}

void SceneRenderer::DrawItems(const View& view, float time) {
    SetFrameUniforms(_litDissolving, _uDissolving, view, time);
    SetFrameUniforms(_lit, _u, view, time);
    _litInUse = &_lit;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // meshes wind clockwise in the left-handed world, which maps straight to GL's NDC
    UploadInstances();
    if (_still.claimed() > 0) {
        _lit.Use();
        _litInUse = &_lit;
        _stats.drawCalls += _still.Draw();
    }
    DrawBatches(_opaque, 0);
    if (!_moving.empty()) {
        _lit.Use();
        _litInUse = &_lit;
        _stats.drawCalls += _moving.Draw();
    }
    if (RenderSettings::Current().gradientBackground) {
        DrawBackground(time);
        _litInUse = nullptr;
    }
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Back faces stay culled: with no depth writes, a far face drawn after a near one would paint
    // over it (an arrow on a gate would show its unlit back). Thin parts are double-sided meshes.
    DrawBatches(_translucent, _opaque.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    _stats.drawn = static_cast<int>(_opaque.size() + _translucent.size()) + _still.claimed() + _movingCount;
}

void SceneRenderer::UploadInstances() {
    _instances.clear();
    for (const std::vector<Item>* list : {&_opaque, &_translucent})
        for (const Item& it : *list) _instances.push_back(it.instance);
    if (_instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Fresh storage each frame: the frames still being drawn keep reading theirs.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(MeshInstance)),
                 _instances.data(), GL_STREAM_DRAW);
}

void SceneRenderer::DrawBatches(const std::vector<Item>& items, size_t first) {
    for (size_t begin = 0; begin < items.size();) {
        size_t end = begin + 1;
        const bool dissolving = items[begin].instance.shading[3] < 1.0f;
        while (end < items.size() && items[end].meshKey == items[begin].meshKey &&
               items[end].batch == items[begin].batch &&
               (items[end].instance.shading[3] < 1.0f) == dissolving)
            ++end;
        const GlShader& lit = dissolving ? _litDissolving : _lit;
        if (_litInUse != &lit) {
            lit.Use();
            _litInUse = &lit;
        }
        const auto firstByte = static_cast<long>((first + begin) * sizeof(MeshInstance));
        if (items[begin].mesh->DrawInstanced(_instanceBuffer, firstByte, static_cast<int>(end - begin)))
            ++_stats.drawCalls;
        begin = end;
    }
}

}  // namespace engine
