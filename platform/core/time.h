// Game time. The clock is kept in integer microseconds so long runs never drift and "0.5 s later"
// is exact; it is converted to float seconds only where the game reads it.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr int64_t kFixedStepUs = 20000;       // 0.02 s physics step
inline constexpr int64_t kMaxFrameDeltaUs = 333333;  // longer frames are clamped to 1/3 s

namespace Time {
// Delta of this frame in scaled seconds; inside a fixed update it reads as the fixed step.
float deltaTime();
float fixedDeltaTime();
float unscaledDeltaTime();
// Scaled game time in seconds (the fixed-step clock inside a fixed update).
float time();
float fixedTime();
float unscaledTime();
int64_t timeUs();
int64_t fixedTimeUs();
int64_t unscaledTimeUs();
float timeScale();
void SetTimeScale(float scale);
int frameCount();
bool inFixedTimeStep();
}  // namespace Time

}  // namespace engine
