/*
 * Turns the command line into an Options value in two passes. The first is a CLI11 parser bound to
 * the caller's fields, which fills strings, flags and range-checked numbers and refuses pairs
 * declared as exclusive. The second checks what that parser took as plain text, along with rules
 * that span several options. Both passes report failure by throwing CLI11 errors, which meet in
 * one place that prints the usage and picks the exit code. A failure can leave the Options partly
 * written, so use them when no exit code comes back.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

#include "scenes/game_build.h"

namespace app {

namespace {

constexpr double kMostSeconds = 86400.0;  // a day of game time
// Small enough for an int, so the narrowing of --frames below cannot overflow.
constexpr uint64_t kMostFrames = 100'000'000;

// A whole number written in decimal digits only (no sign, no exponent) from `lo` to `hi`.
uint64_t WholeNumber(const std::string& option, const std::string& text, uint64_t lo, uint64_t hi) {
    // Parsed as unsigned 64-bit, so a number too large for the type comes back as an error instead
    // of wrapping round.
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at the first character it cannot use, so the stop position has to
    // be compared with the end: "1e6" reads as 1, stops at the "e" and is refused.
    if (text.empty() || text[0] < '0' || text[0] > '9' || stop != end || error != std::errc() || value < lo ||
        value > hi)
        throw CLI::ValidationError(option, "expected a whole number from " + std::to_string(lo) + " to " +
                                               std::to_string(hi) + ", got '" + text + "'");
    return value;
}

// A finite number of seconds from 0 to a day.
float Seconds(const std::string& option, const std::string& text) {
    // Read as a double so that the range is judged before any rounding to float. Exponents are
    // allowed here, so "1e3" is 1000 seconds.
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan". A NaN makes both range comparisons false, so
    // without the isfinite test it would pass as a valid time.
    if (text.empty() || stop != end || error != std::errc() || !std::isfinite(value) || value < 0.0 ||
        value > kMostSeconds)
        throw CLI::ValidationError(option, "expected a number of seconds from 0 to " +
                                               std::to_string(static_cast<int>(kMostSeconds)) + ", got '" +
                                               text + "'");
    // A positive time too small for a float stays positive (0 would mean "until the game quits").
    return value > 0.0 ? std::max(static_cast<float>(value), std::numeric_limits<float>::min()) : 0.0f;
}

}  // namespace

// The checks made after cli.parse sit in the same try block because they throw the same error
// family as the library, so a bad value and an unknown option end alike.
std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Reef Run: steer your fish along the reef, eat, grow and reach the finish."};
    // Kept as text because WholeNumber and Seconds apply their own stricter rules once parsing is
    // done.
    std::string seed, seconds, frames;
    auto* seedOption =
        cli.add_option("--seed", seed, "Seed of the random generator, 0 to 2^64-1 (same seed, same game)");
    auto* settings = cli.add_option("--settings", out.settingsPath,
                                    "Settings file that keeps progress (default: under $XDG_DATA_HOME; "
                                    ":memory: keeps nothing)");
    cli.add_flag("--headless", out.headless, "Run without a window, sound or GPU");
    auto* secondsOption = cli.add_option("--seconds", seconds,
                                         "Headless: seconds of game time to run, up to 86400 (default: until "
                                         "the game quits, at most 600)");
    auto* autoplayFlag =
        cli.add_flag("--autoplay", out.autoplay, "Let the bot play (it drags as a finger would)");
    // The range starts at 1, so the default 0 cannot be typed and keeps its meaning of starting at
    // the loader.
    auto* levelOption = cli.add_option("--level", out.level,
                                       "Open this level (1-" + std::to_string(scenes::kLevelCount) +
                                           ") directly instead of the loader")
                            ->check(CLI::Range(1, scenes::kLevelCount));
    auto* sandboxFlag = cli.add_flag(
        "--sandbox", out.sandbox,
        "Open a small scene of scenery movers around a test object driven by the arrow keys or WASD");
    // Here 0 is a real choice, no racers at all, which is why the unset value is -1.
    auto* rivalsOption =
        cli.add_option("--rivals", out.rivals, "Race against this many computer racers (0-15) in every level")
            ->check(CLI::Range(0, 15));
    std::string window;
    cli.add_option("--window", window, "Window size, WIDTHxHEIGHT (default 540x960)");
    cli.add_flag("--fullscreen", out.fullscreen, "Start fullscreen (F11 switches)");
    auto* screenshot =
        cli.add_option("--screenshot", out.screenshotPath,
                       "Render offscreen (no display needed) and save a PNG; not with --headless");
    cli.add_option("--frames", frames,
                   "Frames to run: headless, exactly this many (instead of --seconds); with --screenshot, 60 "
                   "by default");
    auto* record = cli.add_option("--record", out.recordPath,
                                  "Record the run (input, frame times, state hashes) to FILE");
    // CLI11 applies an exclusion in both directions, so naming each pair once is enough. The
    // options named here must already have been added, which fixes the order of these
    // declarations.
    cli.add_option(
           "--replay", out.replayPath,
           "Play a recorded run back (seed, level, rivals, screen and settings come from it), check its "
           "state hashes, print the final hash; exit 1 on a mismatch, 2 on a file refused, 3 on a recording "
           "cut short (played up to its last checkpoint)")
        ->excludes(record)
        ->excludes(seedOption)
        ->excludes(levelOption)
        ->excludes(autoplayFlag)
        ->excludes(secondsOption)
        ->excludes(rivalsOption)
        ->excludes(sandboxFlag);
    record->excludes(sandboxFlag);       // the sandbox is no scene of the build that a replay could open
    sandboxFlag->excludes(levelOption);  // the sandbox opens instead of any level
    cli.add_option("--leaderboard", out.leaderboardUrl,
                   "Submit every won level to the leaderboard server at URL (http:// or https://, e.g. "
                   "http://127.0.0.1:8080); the rank ladder then shows the players around you")
        ->excludes(record)
        ->excludes("--replay")
        ->excludes(seedOption)
        ->excludes(sandboxFlag);
    cli.add_flag("--verbose", out.verbose,
                 "Print every log line on the terminal (by default only warnings and errors; every line "
                 "always goes to $XDG_STATE_HOME/reefrun/reefrun.log)");
    try {
        cli.parse(argc, argv);
        // The count tells a typed value from an absent one. The range is the full 64 bits:
        // 18446744073709551615 is accepted and one more is refused as an overflow.
        if (cli.count("--seed"))
            out.seed = WholeNumber("--seed", seed, 0, std::numeric_limits<uint64_t>::max());
        if (cli.count("--seconds")) out.seconds = Seconds("--seconds", seconds);
        // The lower bound of 1 keeps 0 free to mean that no frame count was given.
        if (cli.count("--frames"))
            out.frames = static_cast<int>(WholeNumber("--frames", frames, 1, kMostFrames));
        // An empty path otherwise selects the default location, so one typed explicitly is refused
        // rather than silently treated as absent.
        if (settings->count() && out.settingsPath.empty())
            throw CLI::ValidationError("--settings", "needs a file path (or :memory:), got an empty one");
        if (out.headless && screenshot->count())
            throw CLI::ValidationError("--screenshot",
                                       "renders a picture, which --headless never does; drop one of the two");
        // This conflict holds only for headless runs, so it is tested here and not declared as an
        // exclusion.
        if (out.headless && cli.count("--seconds") && cli.count("--frames"))
            throw CLI::ValidationError("--frames",
                                       "and --seconds both set how long a headless run lasts; give one");
        if (cli.count("--leaderboard")) {
            const std::string& url = out.leaderboardUrl;
            const size_t host = url.starts_with("http://") ? 7 : url.starts_with("https://") ? 8 : 0;
            // The search starts at the host so that the scheme's own slashes are not counted. Even
            // a bare trailing slash is refused.
            if (host == 0 || url.size() == host || url.find_first_of("/?# ", host) != std::string::npos)
                throw CLI::ValidationError(
                    "--leaderboard", "expected http://HOST[:PORT] or https://HOST[:PORT], got '" + url + "'");
            if (out.settingsPath == ":memory:")
                throw CLI::ValidationError("--leaderboard",
                                           "keeps the player's identity and unsent runs beside the settings "
                                           "file, and --settings :memory: keeps no file");
        }
        if (!window.empty()) {
            unsigned w = 0, h = 0;
            char rest = 0;
            // The extra %c catches trailing characters: "540x960" fills two fields and passes,
            // while "540x960p" fills three and is refused, as "540" is with one.
            if (std::sscanf(window.c_str(), "%ux%u%c", &w, &h, &rest) != 2 || w < 64 || h < 64 || w > 8192 ||
                h > 8192)
                throw CLI::ValidationError("--window",
                                           "expected WIDTHxHEIGHT, e.g. 540x960, got '" + window + "'");
            out.windowGiven = true;
            out.windowWidth = static_cast<int>(w);
            out.windowHeight = static_cast<int>(h);
        }
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError, so its handler must come first; otherwise asking
        // for help would be reported as an error with exit code 2.
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "reefrun: " << e.what() << "\n\n" << cli.help();
        return 2;
    }
    // Recorded separately because a typed seed of 0 equals the default.
    out.seedGiven = cli.count("--seed") > 0;
    return std::nullopt;
}

}  // namespace app
