/*
 * Points descriptor 2 at a temporary file, then on destruction restores it and logs the captured
 * text line by line.
 */
#include "client/stderr_to_log.h"

#include <unistd.h>

#include <utility>

#include "platform/log/log.h"

namespace engine {

StderrToLog::StderrToLog(std::string source) : _source(std::move(source)) {
#ifndef __EMSCRIPTEN__
    // Anything still buffered must leave through the old descriptor before the swap.
    std::fflush(stderr);
    _held = std::tmpfile();
    if (!_held) return;  // nowhere to hold it: the lines stay on the terminal
    _saved = ::dup(STDERR_FILENO);
    if (_saved < 0 || ::dup2(::fileno(_held), STDERR_FILENO) < 0) {
        if (_saved >= 0) ::close(_saved);
        std::fclose(_held);
        _held = nullptr;
        _saved = -1;
    }
#endif
}

StderrToLog::~StderrToLog() {
    if (!_held) return;
    std::fflush(stderr);
    ::dup2(_saved, STDERR_FILENO);
    ::close(_saved);
    // The duplicated descriptor shares this file's offset, which the writes moved forward.
    std::rewind(_held);
    std::string line;
    for (int c = std::fgetc(_held);; c = std::fgetc(_held)) {
        // End of file also closes a line, so an unterminated last one is logged.
        if (c == EOF || c == '\n') {
            if (!line.empty()) Log::Info(_source + line);
            line.clear();
            if (c == EOF) break;
        } else if (c != '\r') {
            line += static_cast<char>(c);
        }
    }
    std::fclose(_held);
}

}  // namespace engine
