// The start-up floor: the least a program must do before its first frame is on screen, asked for
// the way the game's window asks: start SDL's video, open a 540 x 960 window with an OpenGL 3.3 core
// context (double buffered, 24-bit depth, 4 samples per pixel, as the game's window asks where the
// driver gives them), build one shader, draw a triangle, present it and wait until it is drawn. It
// prints "first frame presented" then, and quits; tools/bench.sh times from the process's launch to
// that line, for this program and for the game. Multisampling is part of the floor because the
// game's first frame is multisampled and software GL pays for it when the context is made (it
// compiles shaders of its own for it): a floor without it would hide that cost in the game's share.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <initializer_list>

namespace {

const char* const kVertex = R"(#version 330 core
const vec2 corners[3] = vec2[3](vec2(-0.5, -0.5), vec2(0.5, -0.5), vec2(0.0, 0.5));
void main() { gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0); }
)";
const char* const kFragment = R"(#version 330 core
out vec4 colour;
void main() { colour = vec4(1.0, 0.6, 0.2, 1.0); }
)";

GLuint Stage(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "startup_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    // A driver that refuses a multisampled window gets a plain one, as in the game.
    for (int samples : {4, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        if (window) SDL_DestroyWindow(window);
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        gl = window ? SDL_GL_CreateContext(window) : nullptr;
        if (gl) break;
    }
    if (!gl) {
        std::fprintf(stderr, "startup_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);  // may be unsupported, as for the game
    GLuint program = glCreateProgram();
    GLuint vs = Stage(GL_VERTEX_SHADER, kVertex), fs = Stage(GL_FRAGMENT_SHADER, kFragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glViewport(0, 0, 540, 960);
    glClearColor(0.0f, 0.2f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    SDL_GL_SwapWindow(window);
    glFinish();
    std::printf("first frame presented\n");
    std::fflush(stdout);
    glDeleteVertexArrays(1, &vao);
    glDeleteShader(vs);
    glDeleteShader(fs);
    glDeleteProgram(program);
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
