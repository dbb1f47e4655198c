// The leak checker stops every thread of the process at exit to scan them, and against the GL
// driver's worker threads that scan can crash ("Tracer caught signal 11") after every test passed.
// The GL test programs therefore run without it, whatever the environment says; every other test
// keeps it.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
