/*
 * Prefixes a vertex and a fragment source with the same version line and defines, compiles both
 * and links them into one program. Until Build has succeeded the program id is 0, so Use and
 * Location are meant for afterwards. A failed step leaves no GL object behind.
 */
#include "render/gl_shader.h"

#include <epoxy/gl.h>

namespace engine {

namespace {
GLuint Compile(GLenum type, const char* source, bool gles, const char* defines, std::string& error) {
    const char* header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    // GLSL accepts nothing but white space and comments ahead of the version line, so the header
    // goes first and the sources must not bring their own. The null length array below makes GL
    // read each part up to its terminator.
    const char* parts[] = {header, defines, source};
    GLuint s = glCreateShader(type);
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlShader::~GlShader() {
    if (_program) glDeleteProgram(_program);
}

bool GlShader::Build(const char* vs, const char* fs, bool gles, std::string& error, const char* defines) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, gles, defines, error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, gles, defines, error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, v);
    glAttachShader(_program, f);
    glLinkProgram(_program);
    // Still attached, the shaders are only marked for deletion here and go with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(_program);
        _program = 0;
        return false;
    }
    return true;
}

void GlShader::Use() const {
    glUseProgram(_program);
}

int GlShader::Location(const char* uniform) const {
    return glGetUniformLocation(_program, uniform);
}

}  // namespace engine
