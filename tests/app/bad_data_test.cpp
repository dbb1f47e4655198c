// Broken game data stops the executable with a message naming the file and the field, and the
// player's progress file is left as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "executable_run.h"

namespace fs = std::filesystem;

namespace {

// Each test works on its own copy of the game's assets in a temporary directory, damages one file
// there and starts the real executable with REEFRUN_ASSETS pointing at the copy. The outcome is
// judged from outside the process, by the exit code and by searching the combined output for
// names. Because the original assets are only read, a test may break its copy in whatever way it
// needs.
GameRun RunGame(const fs::path& assets, const std::string& args) {
    return RunReefrun(args, "REEFRUN_ASSETS='" + assets.string() + "'");
}

class BadDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory.
        assets = fs::temp_directory_path() / ("reefrun-assets-" + std::to_string(::getpid()));
        fs::remove_all(assets);
        fs::create_directories(assets / "levels");
        for (const char* file : {"game_config.json", "leaderboard_names.txt"})
            fs::copy_file(fs::path(REEF_ASSETS) / file, assets / file);
        for (const auto& level : fs::directory_iterator(fs::path(REEF_ASSETS) / "levels"))
            fs::copy_file(level.path(), assets / "levels" / level.path().filename());
    }
    void TearDown() override { fs::remove_all(assets); }

    // The temporary stream is flushed and closed at the end of the statement, so the whole text is
    // on disk before the executable starts.
    void Write(const fs::path& file, const std::string& text) { std::ofstream(assets / file) << text; }

    fs::path assets;
};

}  // namespace

TEST_F(BadDataTest, MalformedLevelFileNamesTheFileAndTheField) {
    // Well-formed JSON whose only fish has no x, hence the expected path fish[0].x.
    Write("levels/level_01.json", R"({"fish": [{"kind": "nemo", "slot": 2}]})");
    // Headless, and in a window, where the level is built while the window opens.
    const fs::path shot = assets / "shot.png";
    for (const std::string& mode :
         {std::string("--headless --seconds 1"), "--screenshot '" + shot.string() + "' --frames 2"}) {
        SCOPED_TRACE(mode);
        GameRun run = RunGame(assets, mode + " --level 1 --settings :memory:");
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find("level_01.json"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("fish[0].x"), std::string::npos) << run.output;
    }
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(BadDataTest, MissingTuningFieldNamesTheFileAndTheField) {
    std::ifstream in(assets / "game_config.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The match includes the trailing comma, so erasing it leaves valid JSON that lacks just this
    // field. If the spacing or value in the asset changes, the assertion below stops the test
    // before erase is given npos.
    const std::string field = "\"PlayerDistancePerSecond\": 14.0,";
    ASSERT_NE(text.find(field), std::string::npos);
    text.erase(text.find(field), field.size());
    Write("game_config.json", text);
    GameRun run = RunGame(assets, "--headless --seconds 1 --level 1 --settings :memory:");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("game_config.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("PlayerDistancePerSecond"), std::string::npos) << run.output;
}

TEST_F(BadDataTest, MissingNamesListNamesTheFile) {
    fs::remove(assets / "leaderboard_names.txt");
    GameRun run = RunGame(assets, "--headless --seconds 1 --level 1 --settings :memory:");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("leaderboard_names.txt"), std::string::npos) << run.output;
}

TEST_F(BadDataTest, ProgressFileIsKeptWhenDataIsBroken) {
    const fs::path settings = assets / "progress.db";
    GameRun first = RunGame(assets, "--headless --seconds 8 --seed 1 --settings '" + settings.string() + "'");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Taken after a good run has created the file; file_size throws if it does not exist.
    const auto size = fs::file_size(settings);
    Write("levels/level_01.json", "{ not json");
    GameRun broken =
        RunGame(assets, "--headless --seconds 8 --seed 1 --settings '" + settings.string() + "'");
    EXPECT_NE(broken.exitCode, 0);
    EXPECT_NE(broken.output.find("level_01.json"), std::string::npos) << broken.output;
    EXPECT_TRUE(fs::exists(settings));
    // A file emptied or started afresh by the broken run would be smaller than before.
    EXPECT_GE(fs::file_size(settings), size);
}
