// A linked GL shader program. Sources are written in the subset GLSL 3.30 core and GLSL ES 3.00
// share; the version line (and ES precision) is put in front here.
#pragma once

#include <string>

namespace engine {

class GlShader {
  public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; on failure returns false with the GL log in `error`. `defines` (lines
    // such as "#define X\n") go in front of both sources.
    bool Build(const char* vertexSource, const char* fragmentSource, bool gles, std::string& error,
               const char* defines = "");
    void Use() const;
    int Location(const char* uniform) const;
    unsigned id() const { return _program; }

  private:
    unsigned _program = 0;
};

}  // namespace engine
