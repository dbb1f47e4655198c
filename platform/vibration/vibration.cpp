#include "platform/vibration/vibration.h"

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
    // No motor on the desktop: record the request and do nothing else.
    ++State().requests;
    State().lastMilliseconds = milliseconds;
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
