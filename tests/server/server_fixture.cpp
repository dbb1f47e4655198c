/*
 * Gives each test a database of its own, runs a leaderboard server on it and supplies players and
 * recorded runs to submit. SetUp makes the database or ends the test there; Start then opens the
 * store, makes the verifier and serves from a second thread, after which Submit can post runs over
 * HTTP. TearDown takes this apart in an order that matters: server, thread, store, database.
 * Recorded runs live outside the fixture in a process-wide cache, because each one costs a run of
 * the game executable.
 */
#include "server_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <pqxx/pqxx>
#include <sstream>

#include "replay/run_seed.h"
#include "server/player_identity.h"

namespace server_test {
namespace fs = std::filesystem;

std::string DatabaseName(const ::testing::TestParamInfo<Database>& info) {
    return info.param == Database::Sqlite ? "Sqlite" : "Postgres";
}

namespace {

// The process id keeps test executables running side by side apart, and the counter separates the
// calls within one process.
fs::path ScratchFolder() {
    static int counter = 0;
    fs::path folder = fs::temp_directory_path() /
                      ("reefrun-server-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    fs::create_directories(folder);
    return folder;
}

}  // namespace

ScratchDatabase::ScratchDatabase(Database kind) : _kind(kind) {
    if (kind == Database::Sqlite) {
        _folder = ScratchFolder().string();
        _url = _folder + "/leaderboard.db";
        return;
    }
    const char* admin = std::getenv("REEFRUN_TEST_POSTGRES");
    // Returning here leaves _url empty, which available() reports as false, and _name empty, so
    // the destructor has nothing to drop.
    if (!admin || !*admin) return;
    _admin = admin;
    static int counter = 0;
    _name = "reef_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    pqxx::connection connection(_admin);
    // PostgreSQL refuses CREATE DATABASE inside a transaction block, hence the nontransaction.
    pqxx::nontransaction work(connection);
    work.exec("CREATE DATABASE " + work.quote_name(_name));
    // The admin address ends in its database's name ("/postgres"): the scratch one replaces it.
    _url = _admin.substr(0, _admin.rfind('/') + 1) + _name;
}

ScratchDatabase::~ScratchDatabase() {
    if (_kind == Database::Sqlite) {
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    } else if (!_name.empty()) {
        // An exception leaving a destructor would end the whole test process, so a failed drop is
        // ignored.
        try {
            pqxx::connection connection(_admin);
            pqxx::nontransaction work(connection);
            // FORCE ends sessions still connected to the database, which would otherwise make the
            // drop fail.
            work.exec("DROP DATABASE IF EXISTS " + work.quote_name(_name) + " WITH (FORCE)");
        } catch (const std::exception&) {
        }
    }
}

uint64_t Player::Seed(uint32_t n) const {
    return replay::RunSeed(id, n);
}

Player NewPlayer() {
    return {server::RandomHex(16), server::RandomHex(32)};
}

std::string WonRun(int level, uint64_t seed) {
    return RecordedRun(level, seed, 90);
}

std::string RecordedRun(int level, uint64_t seed, int seconds) {
    static std::mutex mutex;
    static std::map<std::tuple<int, uint64_t, int>, std::string> recorded;
    // Held through the recording, so a second caller wanting the same run waits and then finds it
    // in the map.
    std::lock_guard lock(mutex);
    auto& run = recorded[{level, seed, seconds}];
    // Empty text counts as not recorded yet, so a recording that left no text is tried again on
    // the next call.
    if (!run.empty()) return run;
    static const fs::path folder = ScratchFolder();
    const fs::path file = folder / ("level" + std::to_string(level) + "-" + std::to_string(seed) + "-" +
                                    std::to_string(seconds) + ".replay");
    const std::string command =
        std::string("'") + REEFRUN_EXE + "' --headless --autoplay --settings :memory: --level " +
        std::to_string(level) + " --seed " + std::to_string(seed) + " --seconds " + std::to_string(seconds) +
        " --record '" + file.string() + "' > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "recording failed: " << command;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    run = text.str();
    // The newlines on both sides make this match a whole line; they are part of the 7 characters
    // replaced below.
    const size_t bot = run.find("\nbot 1\n");
    if (bot != std::string::npos) run.replace(bot, 7, "\nbot 0\n");
    return run;
}

void ServerFixture::SetUp() {
    _database = std::make_unique<ScratchDatabase>(GetParam());
    if (!_database->available()) {
        // FAIL and GTEST_SKIP both return from SetUp; GoogleTest then leaves out the test body but
        // still calls TearDown.
        if (std::getenv("REEFRUN_TEST_REQUIRE_POSTGRES")) FAIL() << "REEFRUN_TEST_POSTGRES is not set";
        GTEST_SKIP() << "no PostgreSQL for the tests (tools/test.sh starts one)";
    }
}

void ServerFixture::Start(server::ServerConfig config) {
    // Port 0 lets the system pick a free port, which Client() then asks the server for.
    config.port = 0;
    _store = server::OpenScoreStore(_database->url());
    server::VerifierLimits limits;
    limits.workers = 2;
    _verifier = std::make_unique<server::RunVerifier>(REEFRUN_VERIFY_EXE, limits);
    _server = std::make_unique<server::LeaderboardServer>(config, *_store, *_verifier);
    std::string error;
    // Binding before the thread starts means a failure leaves Start with no thread to join.
    ASSERT_TRUE(_server->Bind(error)) << error;
    _serving = std::thread([this] { _server->Serve(); });
}

void ServerFixture::TearDown() {
    // Null when the test never got through Start. Stop comes before join, which waits for Serve to
    // return.
    if (_server) _server->Stop();
    if (_serving.joinable()) _serving.join();
    // The server was built on references to the store, so it goes first; the store goes before the
    // database it has open.
    _server.reset();
    _store.reset();
    _database.reset();
}

httplib::Result ServerFixture::Submit(const Player& player, const std::string& run) {
    httplib::Client client = Client();
    client.set_read_timeout(60, 0);
    httplib::Headers headers = {{"X-Reef-Player", player.id}, {"X-Reef-Secret", player.secret}};
    return client.Post("/api/runs", headers, run, "text/plain");
}

nlohmann::json ServerFixture::Json(const httplib::Result& result) {
    if (!result) return {};
    // The false argument turns malformed JSON into a discarded value instead of an exception.
    return nlohmann::json::parse(result->body, nullptr, false);
}

}  // namespace server_test
