/*
 * Turns an animator's state name into the pose a fish is drawn with: keywords in the name pick one
 * branch, which fills the body wave, turn and offset from the state's progress or the game clock.
 * Nothing is kept between calls.
 */
#include "content/fish_motion.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/portable_math/portable_math.h"

namespace content {

using namespace engine;

namespace {
bool Has(std::string_view text, std::string_view word) {
    // Lower-cases the text's side only, so `word` must be given in lower case.
    auto it = std::search(text.begin(), text.end(), word.begin(), word.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return it != text.end();
}
}  // namespace

FishMotion FishMotionFor(std::string_view state, float stateTime, float time) {
    FishMotion m;
    // Progress past 1 is held, so a dead fish stays belly up at 180 degrees.
    const float t = std::clamp(stateTime, 0.0f, 1.0f);
    // The first match wins: a state named "RunFall" swims.
    if (Has(state, "run") || Has(state, "swim")) {
        m.amplitude = 0.09f;
        m.frequency = 11.0f;
        m.offset = {0, 0.03f * portable::Sin(time * 5.5f), 0};
    } else if (Has(state, "fall")) {
        m.amplitude = 0.14f;
        m.frequency = 18.0f;
        m.turn = Quat::Euler(35.0f * t + 10.0f, 0, 12.0f * portable::Sin(time * 9.0f));
    } else if (Has(state, "death") || Has(state, "dead") || Has(state, "die")) {
        m.amplitude = 0.02f;
        m.frequency = 3.0f;
        m.turn = Quat::Euler(0, 0, 180.0f * t);
        m.offset = {0, 0.3f * t, 0};
    } else if (Has(state, "victory") || Has(state, "win") || Has(state, "dance")) {
        m.amplitude = 0.1f;
        m.frequency = 14.0f;
        // One turn in 1.5 s; at time 2 the angle is 480 - 360 = 120.
        m.turn = Quat::Euler(0, std::fmod(time * 240.0f, 360.0f), 0);
        m.offset = {0, 0.25f * std::fabs(portable::Sin(time * 4.0f)), 0};
    } else {  // idle, or no animator: a slow hover
        m.amplitude = 0.04f;
        m.frequency = 4.0f;
        m.offset = {0, 0.05f * portable::Sin(time * 2.0f), 0};
    }
    return m;
}

}  // namespace content
