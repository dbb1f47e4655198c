// level_report: plays every level (or a range) on many seeds, left alone, by the autoplay bot and by
// the player model at each skill, in parallel worker processes on this build, and prints a table per
// level (length, the bot's lane changes, mechanics and the new one, idle loss rate, win rates, the
// most alike other level) and writes a chart of the difficulty curve as a PNG.
//
//   level_report [--levels 1-30] [--seeds 100] [--jobs 8] [--chart level-report.png]
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/game_config.h"
#include "scenes/game_build.h"
#include "scenes/level_layout.h"
#include "scenes/level_mechanics.h"
#include "scenes/level_scene.h"
#include "tools/level_report/difficulty_chart.h"
#include "tools/level_report/layout_similarity.h"
#include "tools/level_report/level_trial.h"

namespace {

using level_report::Who;

constexpr int kBlock = 25;  // seeds one worker plays before it reports

// Index 0 gives seed 1, index 1 gives 7920. The seed depends on the index alone, so all players
// meet the same seeds on every level.
uint64_t SeedAt(int i) {
    return 1 + static_cast<uint64_t>(i) * 7919u;
}

// One worker's share of the work: a half-open range, so from 25 to 50 plays indices 25 to 49.
struct Task {
    int level;
    Who who;
    int from, to;  // seed indices
};

// Sums over runs, which can therefore be added block by block. The seconds cover won runs only, so
// their average is over `won`, not `runs`.
struct Tally {
    int runs = 0, won = 0, laneChanges = 0;
    double wonSeconds = 0.0;
};

// Plays the task's seeds in this process and writes the tally as one line.
std::string RunTask(const Task& task) {
    // One trial serves the whole block; Play resets the engine at the start of each run.
    level_report::LevelTrial trial;
    Tally t;
    for (int i = task.from; i < task.to; ++i) {
        const level_report::TrialResult r = trial.Play(task.level, SeedAt(i), task.who);
        ++t.runs;
        if (r.won) ++t.won, t.wonSeconds += r.seconds;
        t.laneChanges += r.laneChanges;
    }
    std::ostringstream line;
    // ParseTally reads these fields back in the same order, so change both together. The line must
    // also stay short enough for the pipe's buffer, because the parent reads it only after the
    // worker has ended.
    line << t.runs << ' ' << t.won << ' ' << t.laneChanges << ' ' << t.wonSeconds << '\n';
    return line.str();
}

// A field that cannot be read ends up as 0. RunAll has already turned away empty text before it
// gets here.
Tally ParseTally(const std::string& text) {
    Tally t;
    std::istringstream in(text);
    in >> t.runs >> t.won >> t.laneChanges >> t.wonSeconds;
    return t;
}

// The pipe is the parent's read end, which RunAll closes once the worker has been reaped and read.
struct Running {
    Task task;
    int pipe;
};

// Runs every task in at most `jobs` forked workers at once, printing progress as each one ends.
bool RunAll(const std::vector<Task>& tasks, int jobs, std::map<std::pair<int, std::string>, Tally>& tallies) {
    // Keyed by process id, because workers end in any order and wait() tells only which one it
    // was.
    std::map<pid_t, Running> running;
    size_t next = 0, done = 0;
    bool ok = true;
    // Each round fills the free worker slots, then waits for one worker to end, until no task is
    // left to start and none is running.
    while (next < tasks.size() || !running.empty()) {
        while (next < tasks.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) return false;
            // Anything still buffered would be copied into the child by the fork and could be
            // printed twice.
            std::cout.flush();
            const pid_t pid = fork();
            if (pid < 0) return false;
            if (pid == 0) {
                close(fds[0]);
                const std::string line = RunTask(tasks[next]);
                const ssize_t written = write(fds[1], line.data(), line.size());
                // Leaves without running the exit handlers and static destructors inherited from
                // the parent. The status is 0 only if the whole line went out, so the parent
                // counts a short write as a failure.
                _exit(written == static_cast<ssize_t>(line.size()) ? 0 : 1);
            }
            // While the parent held this write end, the read loop below would never see the end of
            // the data and would hang. Closing it before the next fork also keeps later workers
            // from inheriting it.
            close(fds[1]);
            // The index moves on only here, in the parent; the child used its own copy of it to
            // pick the task.
            running[pid] = {tasks[next++], fds[0]};
        }
        int status = 0;
        const pid_t pid = wait(&status);
        auto it = running.find(pid);
        if (it == running.end()) continue;
        std::string text;
        char buffer[256];
        // The worker has already ended, but its line is still in the pipe. Reading goes on until
        // end of file, as one read need not return everything.
        for (ssize_t n; (n = read(it->second.pipe, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        close(it->second.pipe);
        const Task& task = it->second.task;
        const std::string who = level_report::WhoName(task.who);
        // Covers a worker killed by a signal, one that reported an error and one that sent
        // nothing. Its block is left out of the tallies and the other tasks carry on, but the
        // result turns false.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
            std::cerr << "level_report: the worker for level " << task.level << " " << who << " failed\n";
            ok = false;
        } else {
            const Tally t = ParseTally(text);
            // The first block for a level and player creates a zeroed tally and later ones add to
            // it, so 100 seeds arrive as four blocks of 25.
            Tally& sum = tallies[{task.level, who}];
            sum.runs += t.runs, sum.won += t.won, sum.laneChanges += t.laneChanges,
                sum.wonSeconds += t.wonSeconds;
            std::cerr << "[" << ++done << "/" << tasks.size() << "] level " << task.level << " " << who
                      << " seeds " << task.from << "-" << task.to - 1 << ": " << t.won << "/" << t.runs
                      << " won\n";
        }
        // Last, because `task` refers into this entry.
        running.erase(it);
    }
    return ok;
}

// A dash means that no run was counted, which is not the same as 0 %. For example, 3 of 25 gives
// "12 %".
std::string Percent(int part, int whole) {
    if (whole == 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", 100.0 * part / whole);
    return text;
}

// One run, in this process: how it ended.
int Trace(const std::string& which) {
    int level = 0;
    unsigned long long seed = 0;
    char player[32] = {};
    // The width of 31 leaves room for the terminator in `player`. "3:casual:7920" plays level 3
    // with the seed 7920 itself, not with a seed index.
    if (std::sscanf(which.c_str(), "%d:%31[a-z]:%llu", &level, player, &seed) != 3 || level < 1 ||
        level > scenes::kLevelCount) {
        std::cerr << "level_report: --trace takes LEVEL:PLAYER:SEED\n";
        return 2;
    }
    // Model is the starting kind, so a skill name has only the skill to fill in.
    Who who{Who::Kind::Model};
    if (std::string(player) == "idle")
        who.kind = Who::Kind::Idle;
    else if (std::string(player) == "autoplay")
        who.kind = Who::Kind::Autoplay;
    else if (auto skill = app::SkillFromName(player))
        who.skill = *skill;
    else {
        std::cerr << "level_report: no player " << player << "\n";
        return 2;
    }
    level_report::LevelTrial trial;
    const level_report::TrialResult r = trial.Play(level, seed, who);
    std::cout << "level " << level << " " << player << " seed " << seed << ": " << (r.won ? "won" : "lost")
              << " after " << r.seconds << " s, " << r.laneChanges << " lane changes " << r.ending << "\n";
    // A lost run also returns 0: the status says that the run was played, not how it ended.
    return 0;
}

}  // namespace

// Returns 2 for a bad --levels or --trace value, and 1 when the level data cannot be read, a
// worker failed or the chart could not be written.
int main(int argc, char** argv) {
    std::string levelsText = "1-" + std::to_string(scenes::kLevelCount);
    int seeds = 100;
    // hardware_concurrency() may return 0 when the count is unknown, hence the lower bound of 1.
    // The 8 caps only the default; --jobs accepts up to 64.
    int jobs = static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    std::string chartPath = "level-report.png";
    CLI::App cli{"Plays every level on many seeds and reports its length, mechanics and difficulty."};
    cli.add_option("--levels", levelsText, "levels to play, as N or FIRST-LAST")->capture_default_str();
    cli.add_option("--seeds", seeds, "seeds per level and player")
        ->check(CLI::Range(1, 10000))
        ->capture_default_str();
    cli.add_option("--jobs", jobs, "worker processes at once")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    cli.add_option("--chart", chartPath, "PNG file for the difficulty curve")->capture_default_str();
    std::string trace;
    cli.add_option("--trace", trace,
                   "play one run here and say how it ended: LEVEL:PLAYER:SEED "
                   "(PLAYER idle, autoplay, novice, casual or skilled)");
    CLI11_PARSE(cli, argc, argv);
    if (!trace.empty()) return Trace(trace);

    int first = 0, last = 0;
    const size_t dash = levelsText.find('-');
    try {
        // Without a dash, substr takes the whole text, so "5" means level 5 alone, while "3-7"
        // splits into 3 and 7.
        first = std::stoi(levelsText.substr(0, dash));
        last = dash == std::string::npos ? first : std::stoi(levelsText.substr(dash + 1));
    } catch (const std::exception&) {
        // Sends text that is not a number into the range check below, so it gets the same message
        // as a bad range.
        first = 0;
    }
    if (first < 1 || last < first || last > scenes::kLevelCount) {
        std::cerr << "level_report: --levels must be N or FIRST-LAST within 1-" << scenes::kLevelCount << "\n"
                  << cli.help();
        return 2;
    }

    // Everything read before the workers start, so a broken data file stops the report at once.
    std::vector<scenes::LevelLayout> layouts;
    std::vector<std::vector<std::string>> mechanics;
    try {
        const auto tuning = scenes::SharedConfig();
        // Loads every level even for a narrow --levels, because the most alike level is sought
        // among all of them and a mechanic is new only if no earlier level has it.
        for (int level = 1; level <= scenes::kLevelCount; ++level) {
            layouts.push_back(
                scenes::LevelLayoutLoader::Load(scenes::LevelLayoutLoader::PathForLevel(level)));
            const auto shaped = scenes::ShapedTrack(tuning, layouts.back().track);
            // The lengths are looked up by the level number itself, while `layouts` and
            // `mechanics` keep level 1 at index 0.
            const int slots = static_cast<int>(tuning->PlatformLengths.at(static_cast<size_t>(level)) /
                                               tuning->SinglePlatformLength);
            mechanics.push_back(scenes::MechanicsOf(layouts.back(), *shaped, slots));
        }
    } catch (const std::exception& e) {
        std::cerr << "level_report: " << e.what() << "\n";
        return 1;
    }

    std::vector<Who> players{{Who::Kind::Idle}, {Who::Kind::Autoplay}};
    for (app::Skill s : app::kSkills) players.push_back({Who::Kind::Model, s});
    // Splits each level and player into blocks: 60 seeds become 0 to 25, 25 to 50 and 50 to 60.
    std::vector<Task> tasks;
    for (int level = first; level <= last; ++level)
        for (const Who& who : players)
            for (int from = 0; from < seeds; from += kBlock)
                tasks.push_back({level, who, from, std::min(seeds, from + kBlock)});
    std::cerr << "level_report: " << tasks.size() << " blocks of up to " << kBlock << " runs on " << jobs
              << " workers\n";
    // The names in the keys come from WhoName, and the lookups below must spell them the same way.
    std::map<std::pair<int, std::string>, Tally> tallies;
    const bool ok = RunAll(tasks, jobs, tallies);

    const std::vector<level_report::MostAlike> alike = level_report::MostAlikeOf(layouts);
    level_report::ChartData chart;
    const unsigned colours[] = {0xd04040, 0xe09020, 0x2080d0, 0x30a050};
    // The order matters: the rows below find a skill's series by its enum value and the bot's at
    // index 3. The colours follow the same order, picked by how many series exist so far.
    for (const char* name : {"novice", "casual", "skilled", "autoplay"})
        chart.series.push_back({name, colours[chart.series.size()], {}});

    std::cout
        << "| Level | Name | Theme | Length (s) | Lane changes / 10 s | Mechanics (new in *) | Idle loss | "
           "Autoplay | Novice | Casual | Skilled | Most alike |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    std::vector<std::string> seen;
    // Starts at level 1 even when `first` is higher, so that skipped levels still fill `seen`.
    // With --levels 5-8, a mechanic from level 2 gets no star in level 5.
    for (int level = 1; level <= last; ++level) {
        std::string mech;
        for (const std::string& m : mechanics[static_cast<size_t>(level - 1)]) {
            const bool isNew = std::find(seen.begin(), seen.end(), m) == seen.end();
            if (isNew) seen.push_back(m);
            if (level < first) continue;
            mech += (mech.empty() ? "" : ", ") + m + (isNew ? "*" : "");
        }
        if (level < first) continue;
        // A level whose blocks all failed gets an empty tally here, and its shares print as
        // dashes.
        const Tally idle = tallies[{level, "idle"}], bot = tallies[{level, "autoplay"}];
        // The length is the bot's average time over its wins, or 0 if it never won.
        const float seconds = bot.won > 0 ? static_cast<float>(bot.wonSeconds / bot.won) : 0.0f;
        const double changes = bot.wonSeconds > 0.0 ? 10.0 * bot.laneChanges / bot.wonSeconds : 0.0;
        const scenes::LevelLayout& layout = layouts[static_cast<size_t>(level - 1)];
        const level_report::MostAlike& a = alike[static_cast<size_t>(level - 1)];
        char row[512];
        std::snprintf(row, sizeof row, "| %d | %s | %s | %.1f | %.1f | %s | %s | %s |", level,
                      layout.name.c_str(), layout.theme.empty() ? "-" : layout.theme.c_str(), seconds,
                      changes, mech.c_str(), Percent(idle.runs - idle.won, idle.runs).c_str(),
                      Percent(bot.won, bot.runs).c_str());
        std::cout << row;
        chart.levels.push_back(level);
        chart.seconds.push_back(seconds);
        for (app::Skill s : app::kSkills) {
            const Tally t = tallies[{level, std::string(app::SkillName(s))}];
            std::cout << " " << Percent(t.won, t.runs) << " |";
            chart.series[static_cast<size_t>(s)].values.push_back(t.runs ? static_cast<float>(t.won) / t.runs
                                                                         : 0.0f);
        }
        chart.series[3].values.push_back(bot.runs ? static_cast<float>(bot.won) / bot.runs : 0.0f);
        char most[64];
        // Turns the index into a level number, so index 0 prints as level 1.
        std::snprintf(most, sizeof most, " %d (%.2f) |\n", a.other + 1, a.similarity);
        std::cout << most;
    }
    std::string error;
    if (!level_report::WriteDifficultyChart(chart, chartPath, error)) {
        std::cerr << "level_report: " << error << "\n";
        return 1;
    }
    std::cerr << "level_report: chart written to " << chartPath << "\n";
    // The table and chart are written even after a worker failed, so only the status and the error
    // messages tell that runs are lacking.
    return ok ? 0 : 1;
}
