// Device vibration. In a phone's browser the web build buzzes through the page's vibration call
// where the browser offers it; the desktop has no motor. Requests are recorded everywhere, which lets
// tests see that feedback was asked for.
#pragma once

namespace engine {

class Vibration {
  public:
    static void Init();
    static void Vibrate(int milliseconds);

    static bool IsInitialized();
    // Requests made since the last reset, and the length of the latest one (0 when none).
    static int RequestCount();
    static int LastMilliseconds();
    static void ResetForTests();
};

}  // namespace engine
