// Draws the active scene as Camera::main() sees it: the water background, every enabled mesh
// renderer (opaque first, then see-through ones far to near) and the particles. It only reads the
// scene. Copies of one mesh go to the GPU together, as instances of one draw: the opaque ones
// grouped by mesh, the see-through ones wherever neighbours in their far-to-near order share one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/quat.h"
#include "platform/render_model/mat4.h"
#include "render/gl_shader.h"
#include "render/mesh_instance.h"
#include "render/mesh_library.h"
#include "render/moving_batch.h"
#include "render/particle_renderer.h"
#include "render/screen_hull.h"
#include "render/static_batch.h"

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

    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current GL context. Returns false with the reason in `error`.
    bool Init(bool gles, std::string& error);
    // `gameTime` (scaled game time) moves the fish; `timeSeconds` (real time) the water.
    // A frame is drawn in two halves: Prepare works out the frame (what is seen, where, in what order) and
    // returns a digest of all it would draw but the water's time; Draw then draws it. Two frames
    // with the same digest and water time give the same picture: the later one may be left undrawn,
    // the frame before it staying on screen.
    uint64_t Prepare(const Viewport& viewport, float gameTime);
    void Draw(float timeSeconds);
    void SetPoseProvider(PoseProvider provider) { _poses = std::move(provider); }
    // Counts the samples each frame shades (a GL query read back at once: it waits for the frame,
    // so only for measuring).
    void CountSamplesShaded(bool count) { _countSamples = count; }
    // The scene was replaced: what was merged of the last one is let go.
    void SceneReplaced();

    struct Stats {
        int drawn = 0;   // mesh renderers drawn
        int culled = 0;  // and left out as unseen
        int particles = 0;
        int drawCalls = 0;  // GL draw commands of the frame: background, mesh batches, particles
        // Samples that passed the depth test while the scene was drawn (each one shaded), when
        // counting was asked for; -1 otherwise. Over the viewport's samples: the overdraw.
        int64_t samplesShaded = -1;
    };
    const Stats& stats() const { return _stats; }

  private:
    struct Item {
        const GpuMesh* mesh;
        int meshId;
        int meshKey;  // batches are formed and ordered by it (opaque: where its mesh first appears)
        int order;    // place in the scene's renderer list, to keep that order within a batch
        float depth;
        MeshInstance instance;
        float screen[4];  // see-through items: where on screen they may cover (NDC x0, y0, x1, y1)
        ScreenHull hull;  // and more closely (pixels)
        int batch;
    };
    // Where this frame is seen from.
    struct View {
        Vec3 cameraPosition;
        Quat cameraRotation;
        Mat4 view, viewProj;
        float pixelX = 0.0f, pixelY = 0.0f;  // one pixel in NDC units
        float farthest = 0.0f;               // nothing beyond the far plane or the end of the fog is seen
    };
    View ViewOf(const Camera& camera, const Viewport& viewport) const;
    void WorldPose(const Transform& t, Vec3& position, Quat& rotation) const;
    // Where a renderer is this frame: its pose, scale, its mesh and bounding sphere, and how far in
    // front of the camera it is.
    struct Placement {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        const GpuMesh* mesh;
        float radius;
        float depth;
    };
    Placement PlacementOf(const MeshRenderer& r, const View& view);
    // The instance record of one renderer at its pose (its mesh's motion applied), and its model matrix.
    void Describe(const MeshRenderer& r, float gameTime, Vec3 position, Quat rotation, Vec3 scale,
                  MeshInstance& instance, Mat4& model) const;
    // Opaque, drawn by the plain lit shader and with no motion of its mesh: it may be merged.
    static bool MayKeepStill(const MeshRenderer& r, const GpuMesh& mesh, const MeshInstance& instance);
    // Merges every renderer that may keep still, but those seen to move, into one buffer.
    void BuildStatic(const View& view, float gameTime);
    // An object that moved after it was merged (kept sorted).
    bool Mover(const MeshRenderer* r) const;
    // Gather: every renderer's pose (with its mesh's motion), culled, sorted into the two lists.
    void Gather(const View& view, float gameTime);
    // A bounding sphere at `depth` in front of the camera that cannot be seen.
    static bool Culled(const View& view, float depth, float radius);
    // A screen rectangle and outline holding everything of the box lo..hi in a model's frame (all of the
    // screen when the box reaches behind the camera).
    static void ScreenBounds(const View& view, const Mat4& model, Vec3 lo, Vec3 hi, float out[4],
                             ScreenHull& hull);
    // Takes the opaque meshes with one or two copies in view out of the instanced list into the
    // frame's stream of merged vertices, the smallest first while it has room.
    void PickMoving();
    // Orders the see-through list into as few runs of one mesh as it can, keeping the far-to-near
    // order only between items that may cover the same pixels (blending order matters only there).
    void BatchTranslucent();
    void ApplyMotion(const MeshRenderer& r, const MeshMotion& motion, float gameTime, Vec3 scale,
                     Vec3& position, Quat& rotation, float swim[4]) const;
    // The colour and shading of one renderer, from its material and property overrides.
    void Shade(const MeshRenderer& r, MeshInstance& instance) const;
    // Draw: the opaque list, the water behind it where nothing covers it, then the see-through list
    // far to near.
    void DrawItems(const View& view, float time);
    void DrawBackground(float time);
    void BeginSampleCount();
    void EndSampleCount();
    // Uploads both lists' instances, then draws each run of neighbours sharing a mesh as one batch.
    void UploadInstances();
    void DrawBatches(const std::vector<Item>& items, size_t firstInstance);

    struct LitUniforms {
        int viewProj, lightDir, lightColor, ambient, cameraPos, fogColor, fog, time;
    };
    LitUniforms Locations(const GlShader& lit) const;
    void SetFrameUniforms(const GlShader& lit, const LitUniforms& u, const View& view, float time) const;

    // The lit look, and its variant for dissolving objects (the only one that discards fragments,
    // which keeps the driver from testing depth before shading).
    GlShader _lit, _litDissolving, _background;
    MeshLibrary _meshes;
    ParticleRenderer _particles;
    // Loose objects that may keep still before a new merge, and the frames between merges while
    // they are more than the merged ones in view, and otherwise.
    static constexpr int kStaticRebuildAt = 8;
    static constexpr int kStaticStaleFrames = 120;
    static constexpr int kStaticRebuildFrames = 600;
    StaticBatch _still;
    static constexpr size_t kMovingCopies = 2;
    MovingBatch _moving;
    struct Run {  // of the opaque list: items begin..end of one mesh, and their vertices
        size_t begin, end, vertices;
        bool take;
    };
    std::vector<Run> _runs;
    int _movingCount = 0;
    bool _staticNeeded = false;
    int _framesSinceStaticBuild = 0;
    std::vector<const void*> _movers;
    PoseProvider _poses;
    unsigned _emptyVao = 0;
    [[maybe_unused]] unsigned _samplesQuery = 0;  // desktop GL only: the web build never counts
    bool _countSamples = false, _gles = false;
    unsigned _instanceBuffer = 0;
    std::vector<Item> _opaque, _translucent;
    std::vector<MeshInstance> _instances;
    std::vector<int> _firstSeen;    // by mesh id: the first place in this frame's scene order
    std::vector<int> _batchMeshes;  // of the see-through batches, in drawing order
    // Ordering the see-through list: which item may cover which later one (n x n), how many earlier
    // ones each still waits for, and which are placed.
    std::vector<uint8_t> _covers;
    std::vector<int> _waitingFor;
    std::vector<uint8_t> _placed;
    Stats _stats, _gathered;  // of the last frame drawn; of the one prepared
    // The prepared frame, for Draw.
    struct Prepared {
        Viewport viewport;
        bool camera = false;
        Rgba clear;
        View view;
        Vec3 lightDir;
        Rgba lightColor;
    } _frame;
    int _colorId = 0, _dissolveId = 0, _noiseId = 0;
    LitUniforms _u{}, _uDissolving{};
    const GlShader* _litInUse = nullptr;
    struct {
        int top, bottom, time, shafts;
    } _ub{};
};

}  // namespace engine
