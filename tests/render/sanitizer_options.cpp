// Mesa's driver keeps a few small allocations until the process ends, and it is unloaded with the
// last GL context, before the leak checker runs: its frames would then have no name and could not
// be told from ours. So these GL tests keep the driver loaded for the whole process, and the
// checker passes over what the driver holds while still catching every leak of ours.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __asan_default_options() {
    return "";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\n";
}

namespace {

struct KeepGlDriverLoaded {
    KeepGlDriverLoaded() {
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                 "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
            if (dlopen(path, RTLD_NOW | RTLD_NODELETE)) break;
    }
} keepGlDriverLoaded;

}  // namespace
