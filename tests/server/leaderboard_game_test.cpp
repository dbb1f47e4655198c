// The game with a leaderboard, as a player runs it: reefrun --leaderboard against a server on
// loopback (SQLite in a temporary folder). Runs won while the server is down wait in the pending
// folder and go at the next start; a won level's results panel climbs among the real players around
// the player, drawn offscreen (REEF_SHOT_DIR keeps the picture).
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "../app/executable_run.h"
#include "replay/run_seed.h"
#include "server_fixture.h"

namespace server_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A loopback port nothing listens on: bound, then let go.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

class LeaderboardGame : public ServerFixture {
  protected:
    void SetUp() override {
        ServerFixture::SetUp();
        _folder =
            fs::temp_directory_path() / ("reefrun-game-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    void TearDown() override {
        ServerFixture::TearDown();
        fs::remove_all(_folder);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_server->port()); }
    GameRun Game(const std::string& url, const std::string& args) {
        return RunReefrun("--settings '" + (_folder / "settings.db").string() + "' --leaderboard " + url +
                          " " + args);
    }
    std::vector<fs::path> Pending() const {
        std::vector<fs::path> runs;
        for (const auto& entry : fs::directory_iterator(_folder / "pending-runs"))
            if (entry.path().extension() == ".replay") runs.push_back(entry.path());
        return runs;
    }
    // The id and the secret from the identity file.
    Player Identity() const {
        std::istringstream in(ReadText(_folder / "leaderboard-player"));
        Player player;
        std::string key;
        in >> key >> player.id >> key >> player.secret;
        return player;
    }
    // Level 1 won by the bot with no server to take it; its runs marked as a finger's, as the
    // server tests do (the server refuses the bot's).
    void WinLevelOneOffline() {
        const GameRun run = Game("http://127.0.0.1:" + std::to_string(ClosedPort()),
                                 "--headless --autoplay --level 1 --seconds 40");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_FALSE(Pending().empty()) << run.output;
        for (const fs::path& file : Pending()) {
            std::string text = ReadText(file);
            const size_t bot = text.find("\nbot 1\n");
            ASSERT_NE(bot, std::string::npos);
            text.replace(bot, 7, "\nbot 0\n");
            std::ofstream(file, std::ios::binary) << text;
        }
    }
    json Standing(const Player& player) { return Json(Client().Get("/api/standing?player=" + player.id)); }

    fs::path _folder;
};

TEST_P(LeaderboardGame, RunsWonWhileTheServerIsDownAreKeptAndSentAtTheNextStart) {
    WinLevelOneOffline();
    const Player player = Identity();
    struct stat info {};
    ASSERT_EQ(stat((_folder / "leaderboard-player").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The secret is kept only in its own file: not in the settings, not in any run.
    EXPECT_EQ(ReadText(_folder / "settings.db").find(player.secret), std::string::npos);
    for (const fs::path& file : Pending()) {
        const std::string text = ReadText(file);
        EXPECT_EQ(text.find(player.secret), std::string::npos);
        // Each run starts at the level it wins, with one of the player's seeds.
        std::istringstream header(text);
        std::string line, seed, start;
        while (std::getline(header, line) && line != "run") {
            if (line.starts_with("seed ")) seed = line.substr(5);
            if (line.starts_with("start ")) start = line.substr(6);
        }
        EXPECT_TRUE(replay::IsRunSeedOf(std::stoull(seed), player.id)) << file;
        EXPECT_TRUE(file.filename().string().starts_with("level" + start + "-")) << file;
    }
    const size_t won = Pending().size();

    Start();
    const GameRun next = Game(Url(), "--headless --level 1 --frames 2");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_TRUE(Pending().empty()) << next.output;
    const json standing = Standing(player);
    EXPECT_EQ(standing["ranked"], true) << standing.dump();
    EXPECT_EQ(standing["rank"], 1);
    EXPECT_GT(standing["total"].get<int>(), 0);
    EXPECT_GE(won, 1u);
}

TEST_P(LeaderboardGame, AWonLevelsLadderClimbsAmongTheRealNeighbours) {
    Start();
    // Two players above the player and two below, by the levels they won.
    const std::vector<std::pair<std::string, int>> others = {
        {"Coral Queen", 3}, {"Kelp Knight", 2}, {"Sandy Bottom", 0}, {"Slow Drifter", 0}};
    for (const auto& [name, levels] : others) {
        const Player other = NewPlayer();
        // A player with no level of their own wins a short one with a low score: level 1's first try.
        for (int level = 1; level <= std::max(levels, 1); ++level) {
            auto r = Submit(other, WonRun(level, other.Seed(static_cast<uint32_t>(level))));
            ASSERT_TRUE(r);
            ASSERT_EQ(r->status, 200) << r->body;
        }
        httplib::Headers headers = {{"X-Reef-Player", other.id}, {"X-Reef-Secret", other.secret}};
        ASSERT_EQ(
            Client().Post("/api/name", headers, json{{"name", name}}.dump(), "application/json")->status,
            200);
    }
    // The player's own standing: a level won while the server was away, sent when the game starts.
    WinLevelOneOffline();

    const char* shots = std::getenv("REEF_SHOT_DIR");
    const fs::path shot = fs::path(shots && *shots ? shots : _folder.string()) / "leaderboard-ladder.png";
    const GameRun run =
        Game(Url(), "--autoplay --level 1 --window 360x640 --verbose --frames 1950 --screenshot '" +
                        shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(shot));
    // The bot's own run is refused; the ladder shows where the player stands among the others.
    EXPECT_NE(run.output.find("the run was played by the autoplay bot"), std::string::npos) << run.output;
    const size_t ladder = run.output.find("Ladder: among the leaderboard's players");
    ASSERT_NE(ladder, std::string::npos) << run.output;
    const std::string line = run.output.substr(ladder, run.output.find('\n', ladder) - ladder);
    EXPECT_NE(line.find("Kelp Knight"), std::string::npos) << line;
    EXPECT_NE(line.find("Sandy Bottom"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Sqlite, LeaderboardGame, ::testing::Values(Database::Sqlite), DatabaseName);

}  // namespace
}  // namespace server_test
