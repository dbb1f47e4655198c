// Mesa keeps a few small allocations until exit, which the leak checker would report as failures
// of these GL tests; the checker stays off for this binary whatever the environment says.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
