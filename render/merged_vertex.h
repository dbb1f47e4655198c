// A vertex of a merged buffer: a mesh's vertex with the instance record of the object it belongs
// to, so that objects of different meshes are drawn by one command of the lit shader, each exactly
// as an instanced draw of its mesh would draw it.
#pragma once

#include "platform/render_model/mesh_data.h"
#include "render/mesh_instance.h"

namespace engine {

struct MergedVertex {
    MeshVertex mesh;
    MeshInstance instance;

    // Points every attribute of the lit shader (locations 0 to 13) at the merged vertices of the
    // bound array buffer, in the bound vertex array.
    static void SetAttributes();
};

}  // namespace engine
