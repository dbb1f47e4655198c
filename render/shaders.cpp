/*
 * Holds the GLSL text of three vertex and fragment pairs: lit meshes, the water background and
 * particles. The strings carry neither a version line nor default precisions, so whatever compiles
 * them has to put those in front, and defining DISSOLVE there as well turns the lit fragment
 * source into a second program. Within a pair the outputs of the first stage must match the inputs
 * of the second in name, type and flat qualifier, or linking fails. Meshes and particles compute
 * fog by the same formula, so both fade alike with distance; the background takes none.
 */
#include "render/shaders.h"

namespace engine::shaders {

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
// Per copy of the mesh (MeshInstance): where it is, its colour, its swimming and its shading.
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMat;
layout(location = 10) in vec4 iTint;
// Fish swimming: amplitude (fraction of the length), wave speed, time, body length. Amplitude 0: rigid.
layout(location = 11) in vec4 iSwim;
// Glow, emission, smoothness, dissolve.
layout(location = 12) in vec4 iShading;
layout(location = 13) in float iNoiseScale;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vLocal;
out vec3 vNormal;
out vec4 vColor;
flat out vec4 vTint;
flat out vec4 vShading;
flat out float vNoiseScale;
void main() {
    vec3 p = aPos;
    if (iSwim.x > 0.0) {
        // A wave runs from the head to the tail; the head stays nearly still.
        float z = p.z / iSwim.w;
        float weight = clamp(0.35 - z, 0.0, 1.2);
        p.x += iSwim.x * iSwim.w * weight * weight * sin(6.0 * z - iSwim.z * iSwim.y);
    }
    vec4 w = iModel * vec4(p, 1.0);
    vWorld = w.xyz;
    vLocal = aPos;
    vNormal = iNormalMat * aNormal;
    vColor = aColor;
    vTint = iTint;
    vShading = iShading;
    vNoiseScale = iNoiseScale;
    gl_Position = uViewProj * w;
}
)";

// Lit by one directional light plus ambient, with moving caustics on upward faces, a rim glow
// (the glow keyword), an optional dissolve, and distance fog.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vLocal;
in vec3 vNormal;
in vec4 vColor;
flat in vec4 vTint;
flat in vec4 vShading;
flat in float vNoiseScale;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uTime;
out vec4 fragColor;

float caustic(vec2 p, float t) {
    float a = sin(p.x * 1.7 + t * 1.3) + sin(p.y * 1.3 - t * 1.1) + sin((p.x - p.y) * 1.1 + t * 0.7);
    return pow(clamp(a / 3.0 * 0.5 + 0.5, 0.0, 1.0), 4.0);
}

float hash(vec3 p) {
    return fract(sin(dot(floor(p), vec3(12.9898, 78.233, 37.719))) * 43758.5453);
}

void main() {
    float glow = vShading.x, emission = vShading.y, smoothness = vShading.z, dissolve = vShading.w;
#ifdef DISSOLVE
    // Only this variant may discard: without it, hidden fragments are rejected before shading.
    if (dissolve < 1.0 && hash(vLocal * vNoiseScale * 0.1) > dissolve) discard;
#endif
    vec3 n = normalize(vNormal);
    vec4 base = vColor * vTint;
    vec3 toCam = uCameraPos - vWorld;
    float dist = length(toCam);
    vec3 v = toCam / max(dist, 1e-4);
    float ndl = max(dot(n, -uLightDir), 0.0);
    float wrap = max(dot(n, -uLightDir) * 0.5 + 0.5, 0.0);
    float c = caustic(vWorld.xz, uTime) * max(n.y, 0.0);
    vec3 h = normalize(v - uLightDir);
    float specular = pow(max(dot(n, h), 0.0), mix(8.0, 64.0, smoothness)) * smoothness;
    vec3 lit = base.rgb * (uAmbient + uLightColor * (0.75 * ndl + 0.25 * wrap + 0.35 * c)) + uLightColor * specular * 0.4;
    lit = mix(lit, base.rgb, emission);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 2.0);
    lit += glow * (vec3(1.0, 0.95, 0.6) * rim * 1.5 + base.rgb * 0.4);
    float f = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, f), base.a);
}
)";

// A full-screen triangle: the water's colour from the deep below to the bright surface above, with
// slow light shafts.
const char* const kBackgroundVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// On screen vUv runs from 0 to 1, although the triangle reaches 2. The high powers narrow each
// positive sine crest to a thin shaft, and the max before them matters because pow of a negative
// base is undefined. Shafts fade with the square of the height, so halfway up they have a quarter
// of their strength.
const char* const kBackgroundFragment = R"(
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform float uTime;
uniform float uShafts;
out vec4 fragColor;
void main() {
    vec3 c = mix(uBottom, uTop, smoothstep(0.0, 1.0, vUv.y));
    float x = vUv.x + (1.0 - vUv.y) * 0.35;
    float s = pow(max(sin(x * 9.0 + uTime * 0.15), 0.0), 12.0) + pow(max(sin(x * 5.3 - uTime * 0.1 + 1.7), 0.0), 16.0);
    c += uShafts * s * vUv.y * vUv.y * vec3(0.35, 0.45, 0.45);
    fragColor = vec4(c, 1.0);
}
)";

// Positions arrive in world space, so there is no model matrix. The camera distance is taken per
// vertex and interpolated.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec2 vUv;
out vec4 vColor;
out float vDist;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDist = length(uCameraPos - aPos);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// r is 0 in the middle of the quad, 1 at the middle of a side and about 1.41 in a corner, so the
// fade from 0.55 to 1 cuts a soft disc out of it. The added rim peaks at r = 0.8 with 0.3. Fog
// changes the colour but not the alpha: with uFog at 10 and 30, a distance of 20 gives an even
// mix.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDist;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (a <= 0.003) discard;
    float f = clamp((vDist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    // A bright rim makes round particles read as bubbles.
    vec3 c = vColor.rgb + smoothstep(0.5, 0.8, r) * (1.0 - smoothstep(0.8, 1.0, r)) * 0.3;
    fragColor = vec4(mix(c, uFogColor, f), a);
}
)";

}  // namespace engine::shaders
