// The frame-time floor of a level: a minimal SDL + GL program drawing the same triangles. The
// meshes of the scene as it stands are put into one vertex buffer at their world poses (colour
// only, no lighting); each frame leaves out what the game's renderer would leave out (behind the
// camera, beyond the fog), draws the rest in one call from the camera the game had at that frame,
// and waits until the frame is drawn, in a window multisampled as the game's. What the game costs
// above this is its own.
#pragma once

#include <vector>

#include "platform/math/vec.h"
#include "platform/render_model/mat4.h"
#include "support/frame_times.h"

namespace bench {

class TriangleFloor {
  public:
    // Takes the triangles of every enabled mesh renderer of the active scene.
    void CollectScene();
    // Remembers the main camera's view for one more frame (540 x 960).
    void RecordCamera();
    // Opens a 540 x 960 window on the current video driver and draws one frame per recorded camera.
    // False when no window or GL context could be had.
    bool Run(FrameTimes& times);
    size_t triangles() const { return _vertices.size() / 3; }

  private:
    struct Vertex {
        float position[3];
        float color[4];
    };
    struct Piece {  // one mesh renderer's triangles and a sphere around them
        int first, count;
        engine::Vec3 centre;
        float radius;
    };
    struct View {
        engine::Mat4 view, viewProj;
        float farthest;
    };
    std::vector<Vertex> _vertices;
    std::vector<Piece> _pieces;
    std::vector<View> _views;
};

}  // namespace bench
