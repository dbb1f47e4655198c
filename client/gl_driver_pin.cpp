#include "client/gl_driver_pin.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

namespace engine {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

int PinDriver(dl_phdr_info* info, size_t, void*) {
    const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
    // Only an object already loaded is touched: RTLD_NOLOAD never loads, RTLD_NODELETE keeps it
    // mapped after the last dlclose. The handle is dropped on purpose.
    if (path.ends_with("_dri.so")) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace

void KeepGlDriverLoaded() {
    dl_iterate_phdr(PinDriver, nullptr);
}

#else

void KeepGlDriverLoaded() {}

#endif

}  // namespace engine

// The leak checker's built-in suppressions (read only by a sanitizer build): what the pinned GL
// driver keeps until the process exits.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\n";
}
