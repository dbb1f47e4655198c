// The game's log: information, warning and error lines. Texts are passed through unchanged.
//
// Every line goes to the captures (tests) and, once opened, to the log file; the terminal shows the
// lines at or above its own level (the executable shows warnings and errors, everything when verbose).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
// Console echo on or off (tests keep it off; the executable turns it on).
void SetConsoleEnabled(bool enabled);
// Console echo of the lines at `lowest` and above.
void SetConsoleLevel(LogLevel lowest);
// Writes every line to the file at `path` (emptied first, making its folder); replaces a file opened
// before.
// Returns false (and keeps logging elsewhere) when it cannot be written; `error` then says why.
bool OpenFile(const std::string& path, std::string& error);
// Stops writing to the log file (flushing it).
void CloseFile();
// The default log file of the application `name`: $XDG_STATE_HOME/name/name.log, else
// ~/.local/state/name/name.log; empty when neither can be found.
std::string DefaultFilePath(std::string_view name);
}  // namespace Log

// Records every line logged while it lives, in order. Captures nest: each sees every line.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    int Count(std::string_view text) const;
    int CountContaining(std::string_view fragment) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    // Index of the first line equal to text at or after `from`, or -1.
    int IndexOf(std::string_view text, int from = 0) const;
    void Clear() { _lines.clear(); }

    // A capture that is not recording ignores the lines it sees (for a measurement that must not
    // count the capture's own copies).
    void SetRecording(bool on) { _recording = on; }
    void Record(LogLevel level, std::string_view text) {
        if (_recording) _lines.push_back({level, std::string(text)});
    }

  private:
    std::vector<LogLine> _lines;
    bool _recording = true;
};

}  // namespace engine
