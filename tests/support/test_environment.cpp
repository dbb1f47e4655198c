// Linked into every test executable: each test process gets data folders inside the build tree and
// an in-memory settings store, whatever environment it was started from, so no test ever touches a
// player's progress or shares a settings file with a test running beside it.
#include <cstdlib>
#include <filesystem>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        const std::filesystem::path root = REEF_TEST_XDG_ROOT;
        for (const char* sub : {"data", "cache", "config"}) std::filesystem::create_directories(root / sub);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("REEFRUN_SETTINGS", ":memory:", 1);
    }
} environment;

}  // namespace
