// reefrun-server: the leaderboard. Ranks only runs it has replayed itself with the game's own code.
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include <CLI/CLI.hpp>

#include "server/leaderboard_server.h"
#include "server/run_verifier.h"
#include "server/score_store.h"

namespace {

// The signal handlers must be plain functions and cannot capture, so they reach the server in main
// through this pointer.
server::LeaderboardServer* g_server = nullptr;

// The verifier is installed beside the server.
std::string VerifierBesideMe() {
    std::error_code error;
    // Linux links this path to the running executable, so the result does not depend on the
    // working directory: /opt/reef/reefrun-server gives /opt/reef/reefrun-verify. If the link
    // cannot be read, the bare name is used.
    const std::filesystem::path me = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path("reefrun-verify") : me.parent_path() / "reefrun-verify").string();
}

}  // namespace

int main(int argc, char** argv) {
    server::ServerConfig config;
    server::VerifierLimits limits;
    std::string database = "reefrun-leaderboard.db";
    std::string verifier = VerifierBesideMe();

    // Options write straight into the variables above, so whatever is not given keeps the default
    // it was declared with.
    CLI::App app{"reefrun-server: a leaderboard that ranks only runs it has replayed itself"};
    app.add_option("--bind", config.bind, "address to listen on (default 127.0.0.1; TLS belongs to a proxy)");
    app.add_option("--port", config.port, "port to listen on (0: any free port, printed at start)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--database", database,
                   "an SQLite file (the default, reefrun-leaderboard.db) or postgresql://user@host:port/db");
    app.add_option("--web", config.webRoot, "serve the web build from this folder on the same origin")
        ->check(CLI::ExistingDirectory);
    app.add_option("--verifier", verifier, "the reefrun-verify executable (default: beside this one)");
    app.add_option("--workers", limits.workers, "verifications at once (default: the cores there are)")
        ->check(CLI::Range(0, 1024));
    app.add_option("--max-run-seconds", limits.maxGameSeconds, "longest run in game seconds")
        ->check(CLI::Range(1.0, 3600.0));
    app.add_option("--max-verify-seconds", limits.maxWallSeconds, "longest verification in wall seconds")
        ->check(CLI::Range(1.0, 600.0));
    app.add_option("--max-verify-mb", limits.maxMemoryMb, "memory of one verification in MB")
        ->check(CLI::Range(64L, 65536L));
    app.add_option("--runs-burst", config.runsBurst, "submissions a player or address may make at once")
        ->check(CLI::Range(1.0, 1e6));
    // The lower bound stays above zero because the server divides by this value to get a rate; the
    // same holds for --call-seconds.
    app.add_option("--run-seconds", config.runSeconds, "then one submission every so many seconds")
        ->check(CLI::Range(1e-6, 86400.0));
    app.add_option("--calls-burst", config.callsBurst, "API calls an address may make at once")
        ->check(CLI::Range(1.0, 1e6));
    app.add_option("--call-seconds", config.callSeconds, "then one call every so many seconds")
        ->check(CLI::Range(1e-6, 86400.0));
    app.add_option("--io-timeout", config.ioTimeoutSeconds, "seconds a client may send or read nothing")
        ->check(CLI::Range(1, 600));
    app.add_option("--http-threads", config.httpThreads, "threads serving connections")
        ->check(CLI::Range(1, 4096));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError; exit prints the fitting text and
        // returns 0 for help, nonzero for real errors.
        return app.exit(e);
    }
    // Replaces the default in ServerConfig, so that the HTTP layer and the verifier share one size
    // limit.
    config.maxBodyBytes = limits.maxFileBytes;

    try {
        // The order matters: the server keeps references to the store and the verifier, so it is
        // declared last and destroyed first.
        std::unique_ptr<server::ScoreStore> store = server::OpenScoreStore(database);
        server::RunVerifier runs(verifier, limits);
        server::LeaderboardServer http(config, *store, runs);
        std::string error;
        if (!http.Bind(error)) {
            std::cerr << "reefrun-server: " << error << "\n";
            return 1;
        }
        // Set before the handlers are installed, since they use it without a null check.
        g_server = &http;
        std::signal(SIGINT, [](int) { g_server->Stop(); });
        std::signal(SIGTERM, [](int) { g_server->Stop(); });
        // Writing to a connection the peer has closed would otherwise end the process; now the
        // write just fails.
        std::signal(SIGPIPE, SIG_IGN);
        // Prints the bound port, which differs from config.port when that is 0. endl flushes, so a
        // program reading the output sees the line at once.
        std::cout << "reefrun-server: listening on http://" << config.bind << ":" << http.port() << "/"
                  << std::endl;
        http.Serve();
        g_server = nullptr;
        std::cout << "reefrun-server: stopped" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "reefrun-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
