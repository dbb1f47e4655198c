// Meshes that keep still (track pieces, rocks, the sea floor) merged into one vertex buffer, every
// vertex carrying its object's instance record, so that a stretch of them goes out as one draw. The
// members lie in the buffer in the order in which the far end of the view reaches them, so what is
// in view is mostly one stretch. A member is drawn from the buffer only in a frame where its
// renderer would draw it exactly as it was merged (the same mesh and the same instance record): the
// picture is the same either way. A member that moved, changed its look or went away is dropped
// for good (its triangles are made empty) and drawn the usual way from then on.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render_model/mat4.h"
#include "platform/render_model/mesh_data.h"
#include "platform/render_model/mesh_id.h"
#include "render/frame_digest.h"
#include "render/merged_vertex.h"

namespace engine {

class StaticBatch {
  public:
    // One object to merge: `key` tells it apart between frames, `along` orders it; `centre` and
    // `radius` bound it in the world.
    struct Source {
        const void* key;
        MeshId mesh;
        const MeshData* data;
        MeshInstance instance;
        float along;
        Vec3 centre;
        float radius;
    };

    StaticBatch() = default;
    ~StaticBatch();
    StaticBatch(const StaticBatch&) = delete;
    StaticBatch& operator=(const StaticBatch&) = delete;

    // Replaces the content with `sources` (reordered by `along`). Needs a current GL context.
    void Build(std::vector<Source>& sources);
    // Lets go of every member (their scene is gone).
    void Clear();
    // Starts a frame seen through `view`: no member is drawn until claimed.
    void BeginFrame(const Mat4& view);
    // The renderer met the object `key` this frame (drawn or not).
    void Seen(const void* key);
    // True when the object `key` is a member unchanged since it was merged: it is drawn from here
    // this frame. A member found changed is dropped.
    bool Claim(const void* key, MeshId mesh, const MeshInstance& instance);
    // Drops the members whose objects were not met this frame (they are gone or hidden).
    void EndFrame();
    // Whether `key` is a member still in use.
    bool Holds(const void* key) const;
    // Draws every stretch of members claimed this frame with the lit shader in use; returns the
    // number of draw commands.
    int Draw();

    int claimed() const { return _claimedCount; }
    // Adds to a frame's digest what Draw would draw now: the buffers' content and the stretches.
    void AddTo(FrameDigest& digest) const;
    // Moves the keys of the members dropped for a change since the last call to the end of `out`.
    void TakeChanged(std::vector<const void*>& out);

  private:
    struct Member {
        const void* key;
        MeshId mesh;
        MeshInstance instance;
        Vec3 centre;
        float radius;
        uint32_t firstVertex, firstIndex, indexCount;
        bool dropped;
    };
    // What a member is this frame. A stretch runs through members that draw nothing (behind the
    // camera, or dropped) but stops at any other that is not drawn.
    enum Mark : uint8_t { kUnseen, kLeftOut, kDrawn, kEmpty };

    int Find(const void* key) const;
    void Drop(size_t member);
    // Calls draw(firstIndex, indexCount) for every stretch to draw this frame.
    template <class F>
    void ForEachStretch(F&& draw) const;

    std::vector<Member> _members;
    std::vector<std::pair<const void*, int>> _byKey;  // sorted by key
    std::vector<Mark> _marks;                         // by member, this frame
    std::vector<uint8_t> _seen;                       // by member, this frame
    std::vector<uint32_t> _indices;                   // as the GL has them, or will at the next draw
    bool _indicesChanged = false;
    uint64_t _content = 0;  // bumped whenever the merged buffers change (a build, a clear, a drop)
    std::vector<const void*> _changed;  // dropped for a change, not yet taken
    int _claimedCount = 0;
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
};

}  // namespace engine
