// The cost of the portable math (platform/portable_math/portable_math.h) against the C library's functions,
// per frame of a running level. The game's and Bullet's calls are counted and their arguments
// kept while the bot plays level 10 (this program is linked with --wrap around each portable
// function); then the same calls, in the same order, are timed through the portable functions and
// through the C library's (std::sin, std::atan2, std::pow, ...). Reported per frame: both times,
// their ratio, the calls, and the portable math's share of the running frame timed in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/harness/harness.h"
#include "platform/portable_math/portable_math.h"
#include "platform/settings/settings.h"
#include "scenes/game_build.h"
#include "support/level_run.h"

namespace {

enum class Fn : uint8_t { Sin, Cos, Tan, Asin, Acos, Atan, Atan2, Exp, Log, Pow };
struct Call {
    Fn fn;
    float a, b;
};
std::vector<Call>* capture = nullptr;

}  // namespace

// Each portable function, under both of its names (the C++ one the game calls and the C one
// Bullet calls), is wrapped by the linker: the wrapper keeps the call while capturing.
#define REEF_WRAP1(fn, cxx, c)                              \
    extern "C" float __real_##cxx(float);                   \
    extern "C" float __wrap_##cxx(float x) {                \
        if (capture) capture->push_back({Fn::fn, x, 0.0f}); \
        return __real_##cxx(x);                             \
    }                                                       \
    extern "C" float __real_##c(float);                     \
    extern "C" float __wrap_##c(float x) {                  \
        if (capture) capture->push_back({Fn::fn, x, 0.0f}); \
        return __real_##c(x);                               \
    }
#define REEF_WRAP2(fn, cxx, c)                           \
    extern "C" float __real_##cxx(float, float);         \
    extern "C" float __wrap_##cxx(float x, float y) {    \
        if (capture) capture->push_back({Fn::fn, x, y}); \
        return __real_##cxx(x, y);                       \
    }                                                    \
    extern "C" float __real_##c(float, float);           \
    extern "C" float __wrap_##c(float x, float y) {      \
        if (capture) capture->push_back({Fn::fn, x, y}); \
        return __real_##c(x, y);                         \
    }
REEF_WRAP1(Sin, _ZN6engine8portable3SinEf, reef_sinf)
REEF_WRAP1(Cos, _ZN6engine8portable3CosEf, reef_cosf)
REEF_WRAP1(Tan, _ZN6engine8portable3TanEf, reef_tanf)
REEF_WRAP1(Asin, _ZN6engine8portable4AsinEf, reef_asinf)
REEF_WRAP1(Acos, _ZN6engine8portable4AcosEf, reef_acosf)
REEF_WRAP1(Atan, _ZN6engine8portable4AtanEf, reef_atanf)
REEF_WRAP2(Atan2, _ZN6engine8portable5Atan2Eff, reef_atan2f)
REEF_WRAP1(Exp, _ZN6engine8portable3ExpEf, reef_expf)
REEF_WRAP1(Log, _ZN6engine8portable3LogEf, reef_logf)
REEF_WRAP2(Pow, _ZN6engine8portable3PowEff, reef_powf)

namespace {

// The unwrapped portable functions, called straight (no capture check on the timed path).
float Portable(const Call& c) {
    switch (c.fn) {
        case Fn::Sin:
            return __real__ZN6engine8portable3SinEf(c.a);
        case Fn::Cos:
            return __real__ZN6engine8portable3CosEf(c.a);
        case Fn::Tan:
            return __real__ZN6engine8portable3TanEf(c.a);
        case Fn::Asin:
            return __real__ZN6engine8portable4AsinEf(c.a);
        case Fn::Acos:
            return __real__ZN6engine8portable4AcosEf(c.a);
        case Fn::Atan:
            return __real__ZN6engine8portable4AtanEf(c.a);
        case Fn::Atan2:
            return __real__ZN6engine8portable5Atan2Eff(c.a, c.b);
        case Fn::Exp:
            return __real__ZN6engine8portable3ExpEf(c.a);
        case Fn::Log:
            return __real__ZN6engine8portable3LogEf(c.a);
        case Fn::Pow:
            return __real__ZN6engine8portable3PowEff(c.a, c.b);
    }
    return 0.0f;
}

float System(const Call& c) {
    switch (c.fn) {
        case Fn::Sin:
            return std::sin(c.a);
        case Fn::Cos:
            return std::cos(c.a);
        case Fn::Tan:
            return std::tan(c.a);
        case Fn::Asin:
            return std::asin(c.a);
        case Fn::Acos:
            return std::acos(c.a);
        case Fn::Atan:
            return std::atan(c.a);
        case Fn::Atan2:
            return std::atan2(c.a, c.b);
        case Fn::Exp:
            return std::exp(c.a);
        case Fn::Log:
            return std::log(c.a);
        case Fn::Pow:
            return std::pow(c.a, c.b);
    }
    return 0.0f;
}

template <float (*Evaluate)(const Call&)>
int64_t TimeCalls(const std::vector<Call>& calls) {
    const auto start = std::chrono::steady_clock::now();
    float sum = 0.0f;
    for (const Call& c : calls) sum += Evaluate(c);
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_PortableMathAgainstSystemPerFrame(benchmark::State& state) {
    engine::Settings::Open(":memory:");
    engine::Audio::UseSilentBackend();
    engine::Harness harness;
    scenes::RegisterGameBuild();
    harness.log().SetRecording(false);
    bench::LevelRun run{harness, 10, {}};
    run.Start();
    // The calls of 300 running frames, and how long those frames took.
    constexpr int kFrames = 300;
    std::vector<Call> calls;
    calls.reserve(1 << 20);
    int64_t frameNs = 0;
    capture = &calls;
    for (int i = 0; i < kFrames; ++i) {
        if (!run.Running()) run.Start();
        run.bot.BeforeFrame();
        const auto start = std::chrono::steady_clock::now();
        harness.Step();
        frameNs +=
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                .count();
    }
    capture = nullptr;
    int64_t portableNs = 0, systemNs = 0;
    for (auto _ : state) {
        portableNs += TimeCalls<Portable>(calls);
        systemNs += TimeCalls<System>(calls);
    }
    const double passes = static_cast<double>(state.iterations());
    const double portableUs = static_cast<double>(portableNs) / 1e3 / passes / kFrames;
    const double systemUs = static_cast<double>(systemNs) / 1e3 / passes / kFrames;
    const double frameUs = static_cast<double>(frameNs) / 1e3 / kFrames;
    state.counters["calls/frame"] = static_cast<double>(calls.size()) / kFrames;
    state.counters["portable_us/frame"] = portableUs;
    state.counters["system_us/frame"] = systemUs;
    state.counters["portable/system"] = systemUs > 0.0 ? portableUs / systemUs : 0.0;
    state.counters["frame_us"] = frameUs;
    state.counters["portable/frame"] = frameUs > 0.0 ? portableUs / frameUs : 0.0;
}
BENCHMARK(BM_PortableMathAgainstSystemPerFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
