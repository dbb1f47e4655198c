// Cost of one settings write: a single upsert committed to a file on disk, as game code does it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/settings/settings_store.h"

namespace {

void BM_SettingsWrite(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "reef-settings-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    {
        engine::SettingsStore store((fs::path(folder) / "settings.db").string());
        int value = 0;
        for (auto _ : state) store.SetInt("totalDiamond", ++value);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
