#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Reef Run: steer your fish along the reef, eat, grow and reach the finish."};
    cli.add_option("--seed", out.seed, "Seed of the random generator (same seed, same game)");
    cli.add_option("--settings", out.settingsPath,
                   "Settings file that keeps progress (default: under $XDG_DATA_HOME)");
    cli.add_flag("--headless", out.headless, "Run without a window, sound or GPU");
    cli.add_option("--seconds", out.seconds, "Headless: seconds of game time to run")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--autoplay", out.autoplay, "Let the bot play (it drags as a finger would)");
    cli.add_option("--level", out.level, "Open this level (1-10) directly instead of the loader")
        ->check(CLI::Range(1, 10));
    std::string window;
    cli.add_option("--window", window, "Window size, WIDTHxHEIGHT (default 540x960)");
    cli.add_flag("--fullscreen", out.fullscreen, "Start fullscreen (F11 switches)");
    cli.add_option("--screenshot", out.screenshotPath, "Render offscreen (no display needed) and save a PNG");
    cli.add_option("--frames", out.frames, "Frames to run (with --screenshot: 60 by default)")
        ->check(CLI::NonNegativeNumber);
    try {
        cli.parse(argc, argv);
        if (!window.empty()) {
            unsigned w = 0, h = 0;
            char rest = 0;
            if (std::sscanf(window.c_str(), "%ux%u%c", &w, &h, &rest) != 2 || w < 64 || h < 64 || w > 8192 ||
                h > 8192)
                throw CLI::ValidationError("--window",
                                           "expected WIDTHxHEIGHT, e.g. 540x960, got '" + window + "'");
            out.windowWidth = static_cast<int>(w);
            out.windowHeight = static_cast<int>(h);
        }
    } catch (const CLI::CallForHelp& e) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "reefrun: " << e.what() << "\n\n" << cli.help();
        return 2;
    }
    out.seedGiven = cli.count("--seed") > 0;
    return std::nullopt;
}

}  // namespace app
