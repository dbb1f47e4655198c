// The leaderboard's figures. BM_Verify: one verification of a won level-1 run (the verifier process
// playing it back) beside its floor, BM_ReplayFloor, the game's own headless playback of the same
// file; their ratio is what verification adds. BM_LoadOnLoopback: a reefrun-server process with its
// SQLite file under 200 concurrent clients for REEFRUN_LOAD_SECONDS (60 by default), each submitting
// the fresh runs it was given and then reading standings: latency percentiles and the server's peak
// memory. Rate limits are lifted for the load, which comes from one address.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/server_process.h"
#include "replay/run_seed.h"
#include "server/player_identity.h"
#include "server/run_verifier.h"

namespace {
namespace fs = std::filesystem;

// One simulated player. Record uses the id for both the run's seed and its file name; the load's
// clients send id and secret as request headers.
struct Player {
    std::string id, secret;
};

// The initialiser of the static runs once even when several recorder threads get here together.
// The folder is not made again after BM_LoadOnLoopback removes it, so that removal must stay
// behind the last use.
const fs::path& Scratch() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("reefrun-server-bench-" + std::to_string(getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A won level-1 run of the bot for the player, marked as a finger's (the file is the same either way).
fs::path Record(const Player& player, uint32_t n) {
    // Id and number go into both seed and file name, so recordings made in parallel for different
    // players or numbers write to separate files.
    const uint64_t seed = replay::RunSeed(player.id, n);
    const fs::path file = Scratch() / (player.id + "-" + std::to_string(n) + ".replay");
    // The && lets sed run only when the game exits with 0. The redirection covers the game alone,
    // so a message from sed still reaches the terminal.
    const std::string command = std::string("'") + REEFRUN_EXE +
                                "' --headless --autoplay --settings :memory: --level 1 --seconds 16 --seed " +
                                std::to_string(seed) + " --record '" + file.string() + "' > /dev/null 2>&1" +
                                " && sed -i 's/^bot 1$/bot 0/' '" + file.string() + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "server_bench: recording failed\n");
    return file;
}

// Goes through the shell, so the time measured by a caller includes starting the shell and the
// program.
int Run(const std::string& command) {
    return std::system((command + " > /dev/null 2>&1").c_str());
}

void BM_ReplayFloor(benchmark::State& state) {
    // Recorded before the loop, so the time to make the run stays out of the figure.
    const fs::path file = Record({server::RandomHex(16), server::RandomHex(32)}, 1);
    const std::string command =
        std::string("'") + REEFRUN_EXE + "' --headless --replay '" + file.string() + "'";
    for (auto _ : state) benchmark::DoNotOptimize(Run(command));
    state.counters["per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Real time, because the work happens in child processes, whose CPU time is not counted as this
// process's own.
BENCHMARK(BM_ReplayFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Verify(benchmark::State& state) {
    const Player player{server::RandomHex(16), server::RandomHex(32)};
    const std::string run = ReadFile(Record(player, 1));
    server::VerifierLimits limits;
    limits.workers = 1;
    server::RunVerifier verifier(REEFRUN_VERIFY_EXE, limits);
    for (auto _ : state) {
        const server::Verdict verdict = verifier.Verify(run);
        // Anything but a win is reported as an error, so the time of a rejection cannot pass for
        // that of a verification.
        if (verdict.kind != server::Verdict::Kind::Won) state.SkipWithError(verdict.reason.c_str());
    }
    // One worker: verifications per second per core.
    state.counters["per_second_per_core"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Verify)->Unit(benchmark::kMillisecond)->UseRealTime();

// Takes a copy, so sorting leaves the caller's list alone. No samples give 0.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // The index is p times the count, cut to a whole number: of 10 samples, 0.50 takes index 5 and
    // 0.99 takes index 9 (from 9.9). The min matters at p = 1, where the index would equal the
    // size.
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void BM_LoadOnLoopback(benchmark::State& state) {
    const int clients = 200;
    const char* secondsText = std::getenv("REEFRUN_LOAD_SECONDS");
    // Text that is not a number reads as 0: the deadline has then passed at once and no requests
    // are sent.
    const double seconds = secondsText ? std::atof(secondsText) : 60.0;
    // Fresh runs to verify: two per client, recorded beforehand in parallel.
    std::vector<Player> players(clients);
    for (Player& p : players) p = {server::RandomHex(16), server::RandomHex(32)};
    std::vector<std::vector<std::string>> runs(clients);
    {
        std::vector<std::thread> recorders;
        // Hands each index to exactly one recorder, so each inner list has a single writer and
        // needs no lock; the outer vector already has its full size and never moves.
        std::atomic<int> next{0};
        // hardware_concurrency may return 0 when the count is unknown; at least one recorder must
        // run.
        for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
            recorders.emplace_back([&] {
                for (int i; (i = next++) < clients;)
                    for (uint32_t n : {1u, 2u}) runs[i].push_back(ReadFile(Record(players[i], n)));
            });
        for (auto& r : recorders) r.join();
    }
    for (auto _ : state) {
        ServerProcess server(
            REEFRUN_SERVER_EXE,
            {"--port", "0", "--database", (Scratch() / ("load-" + std::to_string(getpid()) + ".db")).string(),
             "--verifier", REEFRUN_VERIFY_EXE, "--runs-burst", "1000000", "--calls-burst", "1000000",
             "--http-threads", "256"});
        // The port stays 0 when the server's first line of output shows no address.
        if (server.port() <= 0) {
            state.SkipWithError("the server did not start");
            return;
        }
        std::mutex mutex;
        std::vector<double> submissions, reads;
        std::atomic<int> failures{0};
        // One deadline for all clients, checked only between requests: a request already under way
        // is finished and timed.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::vector<std::thread> threads;
        // c is captured by value because the loop changes it while the threads run.
        for (int c = 0; c < clients; ++c)
            threads.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", server.port());
                client.set_read_timeout(120, 0);
                const httplib::Headers auth = {{"X-Reef-Player", players[c].id},
                                               {"X-Reef-Secret", players[c].secret}};
                size_t sent = 0;
                while (std::chrono::steady_clock::now() < end) {
                    const auto t0 = std::chrono::steady_clock::now();
                    // With two runs per client, the first two requests are submissions and the
                    // rest reads. sent moves on whatever the reply, so a failed submission is not
                    // repeated.
                    const bool submitting = sent < runs[c].size();
                    auto r = submitting ? client.Post("/api/runs", auth, runs[c][sent++], "text/plain")
                                        : client.Get(("/api/standing?player=" + players[c].id).c_str());
                    const double ms =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                            .count();
                    if (!r || r->status != 200) {
                        // The atomic increment gives each failure its own number, so at most three
                        // are printed while all are counted.
                        if (failures++ < 3)
                            std::fprintf(stderr, "server_bench: failure (%s, %.0f ms, request %zu): %s\n",
                                         submitting ? "submit" : "read", ms, sent,
                                         r ? (std::to_string(r->status) + " " + r->body).c_str()
                                           : httplib::to_string(r.error()).c_str());
                    }
                    // Locked after ms is taken, so waiting for other clients does not count as
                    // latency.
                    std::lock_guard lock(mutex);
                    (submitting ? submissions : reads).push_back(ms);
                }
            });
        // After the joins the lists can be read without the mutex.
        for (auto& t : threads) t.join();
        state.counters["verified_p50_ms"] = Percentile(submissions, 0.50);
        state.counters["verified_p99_ms"] = Percentile(submissions, 0.99);
        state.counters["read_p50_ms"] = Percentile(reads, 0.50);
        state.counters["read_p99_ms"] = Percentile(reads, 0.99);
        state.counters["verified"] = static_cast<double>(submissions.size());
        state.counters["reads"] = static_cast<double>(reads.size());
        state.counters["failures"] = failures.load();
        // Read while the server still runs: its /proc entry is gone once the destructor has
        // stopped it at the end of this pass.
        state.counters["server_peak_mb"] = server.PeakMb();
    }
    std::error_code ignored;
    fs::remove_all(Scratch(), ignored);
}
// A single pass, since the body sets its own duration and a second would submit the same runs to
// the same database.
BENCHMARK(BM_LoadOnLoopback)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
