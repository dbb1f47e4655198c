// Edges of the command line, run through the executable: a bad value is refused with exit code 2
// and a message naming the option; accepted edges run as documented.
#include <gtest/gtest.h>

#include <string>

#include "executable_run.h"

// Each row pairs an argument string with text that must occur somewhere in the combined output, so
// a short message such as "got 'nan'" checks only that the value is echoed. The numeric rows sit
// at or past a limit: 1e39 is above the largest float (about 3.4e38), and 18446744073709551616 is
// 2^64, one more than the largest seed. The arguments pass through a shell, which turns '' into an
// empty argument.
TEST(CommandLine, BadValuesExitWithUsageNamingTheOption) {
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--seconds 1e39", "--seconds: expected a number of seconds from 0 to 86400, got '1e39'"},
        {"--seconds 1e12", "got '1e12'"},
        {"--seconds nan", "got 'nan'"},
        {"--seconds -1", "got '-1'"},
        {"--seconds abc", "got 'abc'"},
        {"--seed -1", "--seed: expected a whole number from 0 to 18446744073709551615, got '-1'"},
        {"--seed 18446744073709551616", "got '18446744073709551616'"},
        {"--seed 1e23", "got '1e23'"},
        {"--frames 0", "--frames: expected a whole number from 1 to 100000000, got '0'"},
        {"--frames 2.5", "got '2.5'"},
        {"--settings ''", "--settings: needs a file path"},
        {"--headless --screenshot shot.png", "--screenshot: renders a picture, which --headless never does"},
        {"--headless --seconds 1 --frames 5", "--frames: and --seconds both set"},
        {"--sandbox --level 3", "--level excludes --sandbox"},
        {"--leaderboard ftp://127.0.0.1:8080", "--leaderboard: expected http://HOST[:PORT]"},
        {"--leaderboard http://127.0.0.1:8080/api", "--leaderboard: expected http://HOST[:PORT]"},
        {"--settings :memory: --leaderboard http://127.0.0.1:8080", "--settings :memory: keeps no file"},
    };
    for (const Case& c : cases) {
        const std::string args = c.args;
        // Rows without --settings get the in-memory store put in front, so "--seed -1" runs as
        // "--settings :memory: --seed -1". Rows that name --settings run unchanged, since a second
        // value would disturb what they test.
        GameRun run =
            RunReefrun(args.find("--settings") == std::string::npos ? "--settings :memory: " + args : args);
        // A run killed by a signal reports -1, so a crash fails here too.
        EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find("Usage:"), std::string::npos) << c.args;
    }
}

// The seed is 2^64 - 1, the top of the accepted range.
TEST(CommandLine, HeadlessRunsTheFramesAskedFor) {
    GameRun run =
        RunReefrun("--headless --frames 7 --seed 18446744073709551615 --settings :memory: --verbose");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Headless run ended after 7 frames"), std::string::npos) << run.output;
}

// A time too short for a float still asks for a run of that length: one frame, not the default.
TEST(CommandLine, ATinyPositiveTimeRunsOneFrame) {
    // The smallest positive float is about 1.4e-45, so 1e-46 becomes 0 when narrowed to one.
    GameRun run = RunReefrun("--headless --seconds 1e-46 --settings :memory: --verbose");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Headless run ended after 1 frames"), std::string::npos) << run.output;
}
