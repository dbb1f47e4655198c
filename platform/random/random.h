// The one global, seedable random generator. Floats are made from the generator's own bits,
// so a seed gives the same numbers on every machine and compiler.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine::Random {

void InitState(uint64_t seed);
// Integer in [a, b): b excluded; a when a == b; (b, a] when b < a.
int Range(int a, int b);
// Float in [a, b], both ends possible.
float Range(float a, float b);
// Float in [0, 1], both ends possible.
float Value();
// 32 raw bits, for engine code that needs its own draws (shake directions).
uint32_t NextBits();
// The generator's position in its sequence (replays hash it to prove two runs drew alike).
uint64_t CurrentState();

// Tests: the next float draws (Value, and the position t in [0, 1] of Range(float, float)) take
// these values, in order, before the generator is drawn from again. At most 16 wait at a time.
void QueueValues(std::initializer_list<float> values);
// How many queued values are still waiting.
int QueuedValues();

}  // namespace engine::Random
