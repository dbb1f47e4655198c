// What a player sees on the terminal when the machine lacks something: with no display, one line
// naming the options that need none and exit status 2; with no sound card, at most the one warning,
// the libraries' own complaints kept in the log file (and shown with --verbose).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "executable_run.h"

namespace fs = std::filesystem;

namespace {

int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::string FileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(QuietStart, NoDisplayIsOneLineNamingTheOptionsAndExitStatusTwo) {
    // Unset XDG_RUNTIME_DIR too: the Wayland probe then complains on standard error. (The game used
    // to run unseen for ever here: the time limit ends that.)
    const GameRun run =
        RunReefrun("--settings :memory:",
                   "timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(Lines(run.output), 1) << run.output;
    EXPECT_NE(run.output.find("No display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--screenshot"), std::string::npos) << run.output;
}

TEST(QuietStart, AMissingSoundCardIsAtMostOneWarningAndVerboseShowsTheRest) {
    const fs::path state = fs::temp_directory_path() / ("reefrun-quiet-" + std::to_string(::getpid()));
    // A sanitizer build's leak report (small leaks inside Mesa) is no line of the game's.
    const std::string environment =
        "timeout 120 env SDL_VIDEODRIVER=offscreen "
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
        "XDG_STATE_HOME='" +
        state.string() + "'";
    const GameRun quiet = RunReefrun("--frames 20 --settings :memory:", environment);
    const std::string log = FileText(state / "reefrun" / "reefrun.log");
    const GameRun verbose = RunReefrun("--frames 20 --settings :memory: --verbose", environment);
    fs::remove_all(state);

    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_LE(Lines(quiet.output), 1) << quiet.output;
    if (Lines(quiet.output) == 1) {
        EXPECT_NE(quiet.output.find("No audio device"), std::string::npos) << quiet.output;
    }
    // Whatever the sound libraries wrote is in the log file, and on the terminal only when verbose.
    const bool noise = log.find("Audio: ") != std::string::npos;
    EXPECT_EQ(quiet.output.find("Audio: "), std::string::npos) << quiet.output;
    EXPECT_EQ(verbose.output.find("Audio: ") != std::string::npos, noise) << verbose.output << "\nlog:\n"
                                                                          << log;
    EXPECT_NE(verbose.output.find("Window: first frame presented"), std::string::npos) << verbose.output;
}
