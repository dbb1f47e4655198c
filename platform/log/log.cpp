/*
 * Sends each line through one spdlog logger, built on first use, to up to three sinks: the
 * terminal, the live LogCapture objects and an open log file. The logger itself passes information
 * and above; the terminal then filters by its own level, so silencing it takes nothing from the
 * captures or the file. Captures enter and leave a shared list as they are constructed and
 * destroyed, and the capture sink walks that list for each line.
 */
#include "platform/log/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// A function-local static is built on first call, so a capture that is itself a global can
// register whatever the order of static initialisation.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

// Critical counts as Error, and levels below warning all become Info.
LogLevel FromSpd(spdlog::level::level_enum l) {
    if (l >= spdlog::level::err) return LogLevel::Error;
    if (l == spdlog::level::warn) return LogLevel::Warning;
    return LogLevel::Info;
}

class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
  protected:
    // base_sink calls this with its mutex held. The raw payload is used, so captures see the text
    // without level tag or timestamp; the view points into the message, which is why Record makes
    // a copy.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::string_view text(msg.payload.data(), msg.payload.size());
        for (LogCapture* c : Captures()) c->Record(FromSpd(msg.level), text);
    }
    void flush_() override {}
};

spdlog::level::level_enum ToSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            break;
    }
    return spdlog::level::err;
}

// The terminal's lines go to a copy of standard error taken when the log starts, so that the
// client can take the stream itself aside while a library writes its own noise there.
std::shared_ptr<spdlog::sinks::sink> TerminalSink() {
#ifndef __EMSCRIPTEN__
    const int copy = ::dup(STDERR_FILENO);
    if (std::FILE* terminal = copy >= 0 ? ::fdopen(copy, "w") : nullptr)
        return std::make_shared<spdlog::sinks::ansicolor_sink<spdlog::details::console_mutex>>(
            terminal, spdlog::color_mode::automatic);
    // fdopen takes over the descriptor only when it succeeds; after a failure the copy is still
    // ours to close.
    if (copy >= 0) ::close(copy);
#endif
    return std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
}

struct GameLogger {
    std::shared_ptr<spdlog::sinks::sink> console = TerminalSink();
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;

    GameLogger() {
        console->set_pattern("[%l] %v");
        // Off applies to this sink alone, so captures record even while the terminal is silent.
        console->set_level(spdlog::level::off);
        logger = std::make_shared<spdlog::logger>(
            "log", spdlog::sinks_init_list{console, std::make_shared<CaptureSink>()});
        logger->set_level(spdlog::level::info);
    }
};

GameLogger& Logger() {
    static GameLogger logger;
    return logger;
}

}  // namespace

namespace Log {
void Info(std::string_view text) {
    // The text is an argument, not the format string, so braces in it are printed as they stand.
    Logger().logger->info("{}", text);
}
void Warning(std::string_view text) {
    Logger().logger->warn("{}", text);
}
void Error(std::string_view text) {
    Logger().logger->error("{}", text);
}
void SetConsoleEnabled(bool enabled) {
    // Enabling resets the level to information, so a stricter SetConsoleLevel has to come after
    // this call. SetConsoleLevel by itself also turns a silent console on.
    Logger().console->set_level(enabled ? spdlog::level::info : spdlog::level::off);
}
void SetConsoleLevel(LogLevel lowest) {
    Logger().console->set_level(ToSpd(lowest));
}
bool OpenFile(const std::string& path, std::string& error) {
    // The old file is closed before the new one is tried, so after a failure no log file is open.
    CloseFile();
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);  // makes the folder too
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        auto& sinks = Logger().logger->sinks();
        sinks.push_back(sink);
        Logger().file = sink;
        // A crash must not lose the lines that explain it: warnings and errors reach the disk at once.
        Logger().logger->flush_on(spdlog::level::warn);
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        error = e.what();
        return false;
    }
}
void CloseFile() {
    GameLogger& g = Logger();
    if (!g.file) return;
    // Information lines do not trigger a flush, so some may still be buffered here.
    g.file->flush();
    auto& sinks = g.logger->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), g.file), sinks.end());
    // Drops the remaining reference, which destroys the sink and closes the file.
    g.file.reset();
}
std::string DefaultFilePath(std::string_view name) {
    namespace fs = std::filesystem;
    const std::string file = std::string(name) + ".log";
    // A relative XDG_STATE_HOME is invalid and ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/')
        return (fs::path(xdg) / name / file).string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "state" / name / file).string();
    return {};
}
}  // namespace Log

LogCapture::LogCapture() {
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    auto& c = Captures();
    // The list holds plain pointers, so a capture must leave it before its memory goes.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

int LogCapture::CountContaining(std::string_view fragment) const {
    // Counts lines, not occurrences: "aa" counts once for the fragment "a".
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

int LogCapture::IndexOf(std::string_view text, int from) const {
    // A negative start means 0, so passing an earlier result plus one works even when that result
    // was -1: the search then covers all lines.
    for (int i = std::max(0, from); i < static_cast<int>(_lines.size()); ++i)
        if (_lines[i].text == text) return i;
    return -1;
}

}  // namespace engine
