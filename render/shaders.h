// Shader sources of the renderer (GLSL shared by 3.30 core and ES 3.00; see GlShader).
#pragma once

namespace engine::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kBackgroundVertex;
extern const char* const kBackgroundFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace engine::shaders
