// Cost of the settings store as game code uses it: one write committed to a file on disk, and the
// per-frame read of the level counter that the level caption shows. The floor is formatting that
// number for the caption, which the same frame does anyway.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/settings/settings_store.h"
#include "support/alloc_counter.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary folder, removed afterwards.
class TempStore {
  public:
    TempStore() : _folder((fs::temp_directory_path() / "reef-settings-bench-XXXXXX").string()) {
        if (!mkdtemp(_folder.data())) _folder.clear();
    }
    ~TempStore() {
        _store.reset();
        if (!_folder.empty()) fs::remove_all(_folder);
    }
    engine::SettingsStore* Open() {
        if (_folder.empty()) return nullptr;
        _store = std::make_unique<engine::SettingsStore>((fs::path(_folder) / "settings.db").string());
        return _store.get();
    }

  private:
    std::string _folder;
    std::unique_ptr<engine::SettingsStore> _store;
};

void BM_SettingsWrite(benchmark::State& state) {
    TempStore temp;
    engine::SettingsStore* store = temp.Open();
    if (!store) return state.SkipWithError("cannot create a temporary folder");
    int value = 0;
    for (auto _ : state) store->SetInt("totalDiamond", ++value);
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond);

void BM_SettingsReadPerFrame(benchmark::State& state) {
    TempStore temp;
    engine::SettingsStore* store = temp.Open();
    if (!store) return state.SkipWithError("cannot create a temporary folder");
    store->SetInt("currentLvlNo", 7);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("currentLvlNo", 0));
    state.counters["allocs/read"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SettingsReadPerFrame);

// A frame's retry of a write while another program holds the file's write lock: the retry must
// come back at once, leaving the write pending.
void BM_SettingsRetryWhileLocked(benchmark::State& state) {
    TempStore temp;
    engine::SettingsStore* store = temp.Open();
    if (!store) return state.SkipWithError("cannot create a temporary folder");
    store->SetInt("totalDiamond", 900);
    sqlite3* other = nullptr;
    sqlite3_open(store->Path().c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    store->SetInt("totalDiamond", 940);  // refused: now pending
    for (auto _ : state) benchmark::DoNotOptimize(store->RetryPendingWrites());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(BM_SettingsRetryWhileLocked)->Unit(benchmark::kMicrosecond);

// Floor: the caption text built from the number every frame.
void BM_SettingsReadFloor(benchmark::State& state) {
    int value = 7;
    std::string caption;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        caption = "LEVEL ";
        caption += std::to_string(value);
        benchmark::DoNotOptimize(caption.data());
    }
}
BENCHMARK(BM_SettingsReadFloor);

}  // namespace
