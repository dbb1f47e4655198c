// Command-line options of the reefrun executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The application's name, given to the engine layer at start: the folder its log and settings are kept
// in, and the name of its localStorage item in a browser.
inline constexpr const char* kApplicationName = "reefrun";

struct Options {
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string settingsPath;  // empty: the default location
    bool headless = false;
    float seconds = 0.0f;      // headless: how long to run, 0 to 86400; 0 runs until the game quits (capped)
    bool autoplay = false;     // the bot plays, as a finger would
    int level = 0;             // 0: start at the loader; n: open level n directly
    bool sandbox = false;      // open the scenery sandbox with the keyboard test object
    int rivals = -1;           // computer racers in every level, 0 to 15; -1: as each level's file says
    bool windowGiven = false;  // --window was given (a replay otherwise opens the recorded size)
    int windowWidth = 540;     // window size in pixels (portrait by default)
    int windowHeight = 960;
    bool fullscreen = false;
    std::string screenshotPath;  // non-empty: render offscreen and save the last frame as a PNG
    int frames = 0;  // frames to run: headless, exactly this many when set; screenshot mode, 60 when 0
    std::string recordPath;      // non-empty: write the run down as a replay
    std::string replayPath;      // non-empty: play this replay back and check its hashes
    std::string leaderboardUrl;  // non-empty: submit won levels to this leaderboard server
    bool verbose = false;        // every log line on the terminal, not only warnings and errors
};

// Parses argv. On --help prints usage and returns an exit code of 0; on a bad option prints the
// error and usage to stderr and returns a non-zero exit code. Otherwise returns nullopt.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace app
