#include "platform/log/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {
namespace {

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

LogLevel FromSpd(spdlog::level::level_enum l) {
    if (l >= spdlog::level::err) return LogLevel::Error;
    if (l == spdlog::level::warn) return LogLevel::Warning;
    return LogLevel::Info;
}

class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::string_view text(msg.payload.data(), msg.payload.size());
        for (LogCapture* c : Captures()) c->Record(FromSpd(msg.level), text);
    }
    void flush_() override {}
};

struct GameLogger {
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
        std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::logger> logger;

    GameLogger() {
        console->set_pattern("[%l] %v");
        console->set_level(spdlog::level::off);
        logger = std::make_shared<spdlog::logger>(
            "reefrun", spdlog::sinks_init_list{console, std::make_shared<CaptureSink>()});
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
    Logger().logger->info("{}", text);
}
void Warning(std::string_view text) {
    Logger().logger->warn("{}", text);
}
void Error(std::string_view text) {
    Logger().logger->error("{}", text);
}
void SetConsoleEnabled(bool enabled) {
    Logger().console->set_level(enabled ? spdlog::level::info : spdlog::level::off);
}
}  // namespace Log

LogCapture::LogCapture() {
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

int LogCapture::CountContaining(std::string_view fragment) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

int LogCapture::IndexOf(std::string_view text, int from) const {
    for (int i = std::max(0, from); i < static_cast<int>(_lines.size()); ++i)
        if (_lines[i].text == text) return i;
    return -1;
}

}  // namespace engine
