/*
 * Integer, float and raw-bit draws all advance one static generator, so the order of calls decides
 * which number each caller gets. Float draws first empty a ring of queued values and leave the
 * generator untouched meanwhile; integer and raw-bit draws ignore that queue.
 */
#include "platform/random/random.h"

namespace engine::Random {
namespace {

// PCG32 (XSH RR): small, fast and fully specified, so results never depend on the standard library.
struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;

    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        // The mask turns a left shift of 32, undefined when rot is 0, into a shift of 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    void Seed(uint64_t seed) {
        state = 0;
        // The increment must be odd for the generator to run through its full period.
        inc = (0x14057b7ef767814fULL << 1u) | 1u;
        Next();
        state += seed;
        Next();
    }
};

Pcg32& Gen() {
    static Pcg32 gen;
    return gen;
}

// Uniform in [0, n) without modulo bias.
uint32_t Below(uint32_t n) {
    // Equals 2^32 mod n, so the accepted draws number an exact multiple of n; for n = 10 the draws
    // 0 to 5 are rejected. n must not be 0, which Range ensures by returning early when a equals
    // b.
    uint32_t threshold = (0u - n) % n;
    for (;;) {
        uint32_t r = Gen().Next();
        if (r >= threshold) return r % n;
    }
}

// Values queued by tests for the next float draws.
struct Queue {
    float values[16];
    int head = 0;
    int count = 0;
};
Queue& Queued() {
    static Queue queue;
    return queue;
}

}  // namespace

void QueueValues(std::initializer_list<float> values) {
    Queue& q = Queued();
    for (float v : values) {
        if (q.count == 16) break;
        q.values[(q.head + q.count) % 16] = v;
        ++q.count;
    }
}

int QueuedValues() {
    return Queued().count;
}

void InitState(uint64_t seed) {
    Gen().Seed(seed);
    Queued().count = 0;
}
uint32_t NextBits() {
    return Gen().Next();
}
uint64_t CurrentState() {
    return Gen().state;
}

int Range(int a, int b) {
    if (a == b) return a;
    if (a < b)
        return static_cast<int>(static_cast<int64_t>(a) +
                                Below(static_cast<uint32_t>(static_cast<int64_t>(b) - a)));
    // With a = 5 and b = 2 this gives 3 + Below(3), so 3 to 5. The 64-bit steps keep wide ranges
    // from overflowing int.
    return static_cast<int>(static_cast<int64_t>(b) + 1 +
                            Below(static_cast<uint32_t>(static_cast<int64_t>(a) - b)));
}

float Value() {
    Queue& q = Queued();
    if (q.count > 0) {
        const float v = q.values[q.head];
        q.head = (q.head + 1) % 16;
        --q.count;
        return v;
    }
    // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    uint32_t bits = Gen().Next() >> 8u;
    return static_cast<float>(bits) / 16777215.0f;
}

float Range(float a, float b) {
    float t = Value();
    float r = a + (b - a) * t;
    // Rounding in a + (b - a) could miss b, so the top end is returned exactly.
    return t >= 1.0f ? b : r;
}

}  // namespace engine::Random
