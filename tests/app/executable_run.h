// Runs the reefrun executable (REEFRUN_EXE) through the shell and keeps what it printed, standard
// output and errors together, and its exit code (-1 when it did not exit normally).
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct GameRun {
    int exitCode;
    std::string output;
};

// `environment` goes in front of the command, e.g. "REEFRUN_ASSETS='/tmp/x'".
inline GameRun RunReefrun(const std::string& args, const std::string& environment = "") {
    const std::string command = environment + " '" REEFRUN_EXE "' " + args + " 2>&1";
    GameRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    if (pipe) {
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}
