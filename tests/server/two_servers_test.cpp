// Two server processes on one PostgreSQL: runs submitted to either are ranked alike by both, since
// neither keeps any state of its own.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>

#include "server_fixture.h"

namespace server_test {
namespace {

// A reefrun-server process on a free port, stopped with SIGTERM when it goes.
class ServerProcess {
  public:
    explicit ServerProcess(const std::string& database) {
        int out[2];
        if (pipe(out) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(REEFRUN_SERVER_EXE, REEFRUN_SERVER_EXE, "--port", "0", "--database", database.c_str(),
                  "--verifier", REEFRUN_VERIFY_EXE, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        _out = fdopen(out[0], "r");
        char line[256];
        std::smatch port;
        if (_out && std::fgets(line, sizeof line, _out)) {
            const std::string text = line;
            if (std::regex_search(text, port, std::regex(R"(127\.0\.0\.1:(\d+))")))
                _port = std::stoi(port[1]);
        }
    }
    ~ServerProcess() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
        if (_out) std::fclose(_out);
    }
    int port() const { return _port; }

  private:
    pid_t _pid = -1;
    FILE* _out = nullptr;
    int _port = 0;
};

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
    ServerProcess a(database.url()), b(database.url());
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
