/*
 * Draws a recorded run of a level again with as little work as possible. CollectScene bakes the
 * scene's meshes into one list of coloured world-space vertices, RecordCamera adds one view per
 * frame, and Run uploads the list once, then culls, draws and times a frame for each view. Collect
 * and record before calling Run, which reads both lists and does not touch the scene.
 */
#include "support/triangle_floor.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/transform.h"
#include "platform/render_model/camera.h"
#include "platform/render_model/mesh_catalog.h"
#include "platform/render_model/mesh_renderer.h"
#include "platform/render_model/render_settings.h"

using namespace engine;

namespace bench {

namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
const char* const kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

GLuint Program() {
    GLuint p = glCreateProgram();
    for (auto [type, source] :
         {std::pair{GL_VERTEX_SHADER, kVertex}, std::pair{GL_FRAGMENT_SHADER, kFragment}}) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        glAttachShader(p, s);
        // The shader is still attached, so GL only marks it for deletion and frees it along with
        // the program.
        glDeleteShader(s);
    }
    glLinkProgram(p);
    return p;
}

}  // namespace

void TriangleFloor::CollectScene() {
    // Collecting again replaces the earlier triangles, but recorded views are kept.
    _vertices.clear();
    _pieces.clear();
    for (const MeshRenderer* r : MeshRenderer::All()) {
        if (r->mesh == PrimitiveMesh::None) continue;
        const Transform& t = r->transform();
        const Mat4 model = Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
        const Rgba tint = r->sharedMaterial() ? r->sharedMaterial()->color : Rgba::White();
        const MeshData mesh = MeshCatalog::Build(r->mesh);
        if (mesh.indices.empty()) continue;
        const Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
        const Vec3 s = t.lossyScale();
        // The indices are expanded below, so first and count are positions in the vertex list. The
        // radius is measured from the mesh's origin, which is why the centre is the transform's
        // position. Bounds of -0.5 to 0.5 on each axis with scale (6, 1, 5) give 0.866 * 6 = 5.2.
        // The absolute values keep a mirrored, negative scale from shrinking it.
        _pieces.push_back({static_cast<int>(_vertices.size()), static_cast<int>(mesh.indices.size()),
                           t.position(),
                           std::max(lo.Magnitude(), hi.Magnitude()) *
                               std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)})});
        // Each index becomes a vertex of its own, so a corner shared by several triangles is
        // stored several times and no index buffer is needed. Positions are final here: something
        // that moves later is still drawn where it stood at collection.
        for (uint32_t index : mesh.indices) {
            const MeshVertex& v = mesh.vertices[index];
            const Vec3 p = model.MultiplyPoint({v.position[0], v.position[1], v.position[2]});
            _vertices.push_back(
                {{p.x, p.y, p.z},
                 {v.color[0] * tint.r, v.color[1] * tint.g, v.color[2] * tint.b, v.color[3] * tint.a}});
        }
    }
}

void TriangleFloor::RecordCamera() {
    Camera* cam = Camera::main().Get();
    // A frame without a main camera records nothing, so Run then draws fewer frames than were
    // played.
    if (!cam) return;
    const Transform& t = cam->transform();
    const Mat4 view = Mat4::RigidInverse(t.position(), t.rotation());
    // The nearer of the far plane and the fog's end limits what Run draws.
    _views.push_back({view, cam->projectionMatrix(540.0f / 960.0f) * view,
                      std::min(cam->farClipPlane, RenderSettings::Current().fogEnd)});
}

// With no recorded views this still opens the window and returns true, leaving the times empty.
// The clock in times started when the caller constructed it, so the first-frame time includes the
// window, shader and upload work done here.
bool TriangleFloor::Run(FrameTimes& times) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The window the game asks for: 4 samples per pixel (the software renderer's cost grows with them).
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL);
    SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!gl) {
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return false;
    }
    // Asks for no wait on the display's refresh, which would otherwise hide the drawing cost in
    // the frame times.
    SDL_GL_SetSwapInterval(0);
    const GLuint program = Program();
    const GLint viewProj = glGetUniformLocation(program, "uViewProj");
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glUseProgram(program);
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, 540, 960);
    glClearColor(0.1f, 0.3f, 0.5f, 1.0f);
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
    // Reserved for the case where every piece is visible, so the lists do not grow during timed
    // frames.
    firsts.reserve(_pieces.size());
    counts.reserve(_pieces.size());
    for (size_t frame = 0; frame < _views.size(); ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        const View& v = _views[frame];
        firsts.clear();
        counts.clear();
        for (const Piece& p : _pieces) {
            const float depth = v.view.MultiplyPoint(p.centre).z;
            // Depth is the distance in front of the camera. With radius 5 and farthest 100, a
            // piece at depth -6 is wholly behind and skipped, one at -4 is kept, one at 104 still
            // reaches into range and one at 106 does not. Pieces off to the side are not tested.
            if (depth < -p.radius || depth - p.radius > v.farthest) continue;
            firsts.push_back(p.first);
            counts.push_back(p.count);
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUniformMatrix4fv(viewProj, 1, GL_FALSE, v.viewProj.m);
        glMultiDrawArrays(GL_TRIANGLES, firsts.data(), counts.data(), static_cast<GLsizei>(firsts.size()));
        SDL_GL_SwapWindow(window);
        // Waits until this frame is drawn, as the game's benchmark does.
        GLsync sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        // Each wait lasts at most 0.1 s and is repeated on timeout; any other result, an error
        // included, ends the loop. The flush bit makes sure the fence is submitted, since
        // otherwise it might never signal.
        while (glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, 100'000'000) == GL_TIMEOUT_EXPIRED) {
        }
        glDeleteSync(sync);
        // Taken after the fence, so the time covers the drawing as well as the calls. Frames are
        // numbered from 1 because AfterFrame recognises the first frame by that number.
        times.AfterFrame(static_cast<int>(frame) + 1);
    }
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return true;
}

}  // namespace bench
