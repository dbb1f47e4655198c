// A leaderboard server on loopback for the tests, on a fresh database of either kind: an SQLite file
// in a temporary folder, or a database of its own in the private PostgreSQL that the test command
// starts (its address in REEFRUN_TEST_POSTGRES). Runs to submit are recorded by the game itself.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "server/leaderboard_server.h"
#include "server/run_verifier.h"
#include "server/score_store.h"

namespace server_test {

enum class Database { Sqlite, Postgres };
std::string DatabaseName(const ::testing::TestParamInfo<Database>& info);

// A fresh, empty database for one test; the PostgreSQL one is dropped afterwards. Skips the test
// (or fails it, when REEFRUN_TEST_REQUIRE_POSTGRES is set) when no PostgreSQL was started.
class ScratchDatabase {
  public:
    explicit ScratchDatabase(Database kind);
    ~ScratchDatabase();
    const std::string& url() const { return _url; }
    bool available() const { return !_url.empty(); }

  private:
    Database _kind;
    std::string _url, _admin, _name, _folder;
};

// A player the tests submit as: an id, a secret and the seeds its runs are played with.
struct Player {
    std::string id, secret;
    uint64_t Seed(uint32_t n) const;
};
Player NewPlayer();

// A won run of `level` recorded by the game with the bot, marked as played by a finger (the bot's
// pointer events replay like a finger's). Recorded once per level and seed in this process.
std::string WonRun(int level, uint64_t seed);
// The first `seconds` of a level played by the bot, marked the same way.
std::string RecordedRun(int level, uint64_t seed, int seconds);

class ServerFixture : public ::testing::TestWithParam<Database> {
  protected:
    void SetUp() override;
    void TearDown() override;
    void Start(server::ServerConfig config = {});

    httplib::Result Submit(const Player& player, const std::string& run);
    nlohmann::json Json(const httplib::Result& result);
    httplib::Client Client() { return httplib::Client("127.0.0.1", _server->port()); }

    std::unique_ptr<ScratchDatabase> _database;
    std::unique_ptr<server::ScoreStore> _store;
    std::unique_ptr<server::RunVerifier> _verifier;
    std::unique_ptr<server::LeaderboardServer> _server;
    std::thread _serving;
};

}  // namespace server_test
