// While one lives, whatever the libraries below the game write to the process's standard error
// (SDL, Mesa, the Wayland client, ALSA's configuration errors) goes to the game's log as
// information lines instead of the terminal: the log file keeps it, and only --verbose shows it.
// The game's own log lines keep reaching the terminal (the log writes to a copy of the stream it
// took at start). Not nested; the web build has no process stream to take and keeps it as it is.
#pragma once

#include <cstdio>
#include <string>

namespace engine {

class StderrToLog {
  public:
    // `source` starts every line moved into the log ("SDL: ", "Audio: ").
    explicit StderrToLog(std::string source);
    ~StderrToLog();
    StderrToLog(const StderrToLog&) = delete;
    StderrToLog& operator=(const StderrToLog&) = delete;

  private:
    std::string _source;
    std::FILE* _held = nullptr;  // the temporary file standing in for standard error
    int _saved = -1;             // the standard error taken aside
};

}  // namespace engine
