// The executable's log: every line in the log file under the state folder, only warnings and errors
// on the terminal unless --verbose, and a log file that cannot be written costs nothing but the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "executable_run.h"

namespace fs = std::filesystem;

namespace {

class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state = fs::temp_directory_path() / ("reefrun-state-" + std::to_string(::getpid()));
        fs::remove_all(state);
    }
    void TearDown() override { fs::remove_all(state); }

    GameRun Run(const std::string& extra) {
        return RunReefrun("--headless --seconds 4 --level 1 --seed 3 --settings :memory: " + extra,
                          "XDG_STATE_HOME='" + state.string() + "'");
    }
    std::string LogFile() const {
        std::ifstream in(state / "reefrun" / "reefrun.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path state;
};

constexpr const char* kInfoLine = "Headless run ended after";

}  // namespace

TEST_F(LogFileTest, InformationGoesToTheFileAndOnlyVerboseShowsItOnTheTerminal) {
    struct Case {
        const char* args;
        bool onTerminal;
    };
    for (const Case& c : {Case{"", false}, Case{"--verbose", true}}) {
        SCOPED_TRACE(c.args);
        const GameRun run = Run(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find(kInfoLine) != std::string::npos, c.onTerminal) << run.output;
        const std::string file = LogFile();
        EXPECT_NE(file.find(kInfoLine), std::string::npos) << file;
        // The game's own lines are in the file as they were logged ("totalLevels: " and a number).
        EXPECT_NE(file.find("totalLevels: "), std::string::npos) << file;
    }
}

TEST_F(LogFileTest, AWarningReachesTheTerminalAndAnUnwritableFolderDoesNotStopTheGame) {
    // A state "folder" that is a plain file cannot hold the log.
    fs::create_directories(state.parent_path());
    std::ofstream(state) << "not a folder";
    const GameRun run = Run("");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Log file: cannot write"), std::string::npos) << run.output;
    fs::remove(state);
}
