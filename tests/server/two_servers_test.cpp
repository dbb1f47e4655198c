// Two server processes on one PostgreSQL: runs submitted to either are ranked alike by both, since
// neither keeps any state of its own.
#include <unistd.h>

#include "bench/support/server_process.h"
#include "server_fixture.h"

namespace server_test {
namespace {

nlohmann::json Get(int port, const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    auto r = client.Get(path.c_str());
    return r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
}

TEST(TwoServers, OnePostgresGivesTheSameRanksThroughEither) {
    ScratchDatabase database(Database::Postgres);
    if (!database.available()) {
        if (std::getenv("REEFRUN_TEST_REQUIRE_POSTGRES")) FAIL() << "REEFRUN_TEST_POSTGRES is not set";
        GTEST_SKIP() << "no PostgreSQL for the tests (tools/test.sh starts one)";
    }
    const std::vector<std::string> options = {"--port",       "0",          "--database",
                                              database.url(), "--verifier", REEFRUN_VERIFY_EXE};
    ServerProcess a(REEFRUN_SERVER_EXE, options), b(REEFRUN_SERVER_EXE, options);
    ASSERT_GT(a.port(), 0);
    ASSERT_GT(b.port(), 0);

    const Player players[] = {NewPlayer(), NewPlayer(), NewPlayer()};
    int n = 0;
    for (const Player& p : players) {
        // Alternate between the servers; each player wins a different set of levels.
        for (int level = 1; level <= 1 + n; ++level) {
            httplib::Client client("127.0.0.1", (level + n) % 2 ? a.port() : b.port());
            client.set_read_timeout(60, 0);
            auto r = client.Post("/api/runs", {{"X-Reef-Player", p.id}, {"X-Reef-Secret", p.secret}},
                                 WonRun(level, p.Seed(static_cast<uint32_t>(level))), "text/plain");
            ASSERT_TRUE(r);
            ASSERT_EQ(r->status, 200) << r->body;
        }
        ++n;
    }
    for (const Player& p : players) {
        const auto viaA = Get(a.port(), "/api/standing?player=" + p.id);
        const auto viaB = Get(b.port(), "/api/standing?player=" + p.id);
        EXPECT_TRUE(viaA["ranked"].get<bool>());
        EXPECT_EQ(viaA, viaB);
    }
    // The player who won the most levels leads.
    EXPECT_EQ(Get(b.port(), "/api/standing?player=" + players[2].id)["rank"], 1);
}

}  // namespace
}  // namespace server_test
