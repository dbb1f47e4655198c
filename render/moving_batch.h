// Small meshes that move (pick-ups, reef creatures), one or two copies of each in view: written
// afresh each frame into one stream of merged vertices and drawn by one command, instead of one
// instanced draw per mesh. The stream is bounded, so a frame writes at most kMostVertices.
#pragma once

#include <vector>

#include "render/frame_digest.h"
#include "render/merged_vertex.h"

namespace engine {

class MovingBatch {
  public:
    static constexpr size_t kMostVertices = 8192;

    MovingBatch();
    ~MovingBatch();
    MovingBatch(const MovingBatch&) = delete;
    MovingBatch& operator=(const MovingBatch&) = delete;

    void Begin() {
        _vertices.clear();
        _digest = {};
    }
    // Appends the triangles of `data` drawn with `instance` (the caller made sure they fit).
    void Add(const MeshData& data, const MeshInstance& instance);
    // Uploads the frame's stream and draws it with the lit shader in use (needs a current GL
    // context); returns the number of draw commands.
    int Draw();
    bool empty() const { return _vertices.empty(); }
    // Adds to a frame's digest what the stream holds this frame.
    void AddTo(FrameDigest& digest) const { digest.Add(_digest.value()); }

  private:
    std::vector<MergedVertex> _vertices;
    FrameDigest _digest;  // of the meshes and records added (the vertices follow from them)
    unsigned _vao = 0, _vbo = 0;
};

}  // namespace engine
