// The transcendental functions the game's simulation calls (and Bullet, through its scalar
// header), computed by our own code from additions, multiplications, divisions and square roots
// only. Those are rounded exactly by IEEE 754 on every machine, so the results are the same to the
// bit on x86-64 and WebAssembly; the C libraries' sinf, atan2f or powf are not (each library has
// its own approximations), and a recorded run made in the browser would not replay on the desktop.
//
// Each function works in double precision and rounds once to float: results are within one unit
// in the last place of the exact value (nearly always the correctly rounded one). Special values
// (signed zeros, infinities, NaN) follow the C library's rules. Drawing and sound may keep the
// system's functions; anything that can reach the game's state uses these.
#pragma once

namespace engine::portable {

float Sin(float x);
float Cos(float x);
float Tan(float x);
float Asin(float x);
float Acos(float x);
float Atan(float x);
float Atan2(float y, float x);
float Exp(float x);
float Log(float x);
float Pow(float x, float y);

}  // namespace engine::portable

// The same functions for C callers (Bullet's scalar header is routed to these when its libraries
// are built by tools/bullet-deps.sh).
extern "C" {
float reef_sinf(float x);
float reef_cosf(float x);
float reef_tanf(float x);
float reef_asinf(float x);
float reef_acosf(float x);
float reef_atanf(float x);
float reef_atan2f(float y, float x);
float reef_expf(float x);
float reef_logf(float x);
float reef_powf(float x, float y);
}
