#include "platform/vibration/vibration.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

struct VibrationState {
    bool initialized = false;
    int requests = 0;
    int lastMilliseconds = 0;
};

VibrationState& State() {
    static VibrationState state;
    return state;
}

}  // namespace

void Vibration::Init() {
    State().initialized = true;
}

void Vibration::Vibrate(int milliseconds) {
    // Recorded everywhere; on the desktop there is no motor, so that is all.
    ++State().requests;
    State().lastMilliseconds = milliseconds;
#ifdef __EMSCRIPTEN__
    // A phone's browser buzzes where it can (many desktop browsers and some phones cannot). The
    // replay player runs the same build under Node, which may have no navigator at all.
    EM_ASM(
        {
            if (globalThis.navigator && navigator.vibrate) navigator.vibrate($0);
        },
        milliseconds);
#endif
}

bool Vibration::IsInitialized() {
    return State().initialized;
}
int Vibration::RequestCount() {
    return State().requests;
}
int Vibration::LastMilliseconds() {
    return State().lastMilliseconds;
}
void Vibration::ResetForTests() {
    State() = {};
}

}  // namespace engine
