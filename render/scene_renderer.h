// Draws the active scene as Camera::main() sees it: the water background, every enabled mesh
// renderer (opaque first, then see-through ones far to near) and the particles. It only reads the
// scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math/quat.h"
#include "platform/render_model/mat4.h"
#include "render/gl_shader.h"
#include "render/mesh_library.h"
#include "render/particle_renderer.h"

namespace engine {

class Camera;
class MeshRenderer;
class Transform;
struct MeshMotion;

struct Viewport {
    int x = 0, y = 0, width = 1, height = 1;  // pixels, from the bottom left of the window
};

class SceneRenderer {
  public:
    // Where an object is drawn: its transform, unless a provider (render interpolation of moving
    // bodies) gives a pose for it or for one of its parents.
    using PoseProvider = std::function<bool(const Transform&, Vec3& position, Quat& rotation)>;

    // Needs a current GL context. Returns false with the reason in `error`.
    bool Init(bool gles, std::string& error);
    // `timeSeconds` drives the water (real time); `gameTime` the fish (scaled game time).
    void Render(const Viewport& viewport, float timeSeconds, float gameTime);
    void SetPoseProvider(PoseProvider provider) { _poses = std::move(provider); }

    struct Stats {
        int drawn = 0;
        int culled = 0;
        int particles = 0;
    };
    const Stats& stats() const { return _stats; }

  private:
    struct Item {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        Mat4 model;
        float normal[9];
        float depth;
        float swim[4];
    };
    // Where this frame is seen from.
    struct View {
        Vec3 cameraPosition;
        Quat cameraRotation;
        Mat4 view, viewProj;
        float farthest = 0.0f;  // nothing beyond the far plane or the end of the fog is seen
    };
    View ViewOf(const Camera& camera, const Viewport& viewport) const;
    void WorldPose(const Transform& t, Vec3& position, Quat& rotation) const;
    // Gather: every renderer's pose (with its mesh's motion), culled, sorted into the two lists.
    void Gather(const View& view, float gameTime);
    // A bounding sphere at `depth` in front of the camera that cannot be seen.
    static bool Culled(const View& view, float depth, float radius);
    void ApplyMotion(const MeshRenderer& r, const MeshMotion& motion, float gameTime, Vec3 scale,
                     Vec3& position, Quat& rotation, Item& item) const;
    // Draw: the opaque list, then the see-through one far to near.
    void DrawItems(const View& view, float time);
    void DrawBackground(float time);
    void DrawItem(const Item& item);

    GlShader _lit, _background;
    MeshLibrary _meshes;
    ParticleRenderer _particles;
    PoseProvider _poses;
    unsigned _emptyVao = 0;
    std::vector<Item> _opaque, _translucent;
    Stats _stats;
    int _colorId = 0, _dissolveId = 0, _noiseId = 0;
    struct {
        int model, viewProj, normalMat, tint, lightDir, lightColor, ambient, cameraPos, fogColor, fog, glow,
            emission, smooth, time, dissolve, noiseScale, swim;
    } _u{};
    struct {
        int top, bottom, time, shafts;
    } _ub{};
};

}  // namespace engine
