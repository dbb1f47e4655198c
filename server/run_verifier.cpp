/*
 * Turns submitted bytes into a verdict by way of a child process. Verify checks the size, writes
 * the bytes to a temporary file and waits for a free slot; RunChild then starts the verifier on
 * that file, collects its output through a pipe under a deadline, reaps it and reads the JSON
 * line. Problems with the run come back as a refusal, while failures to make the file, pipe or
 * process are thrown.
 */
#include "server/run_verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace server {
namespace {

int Workers(int asked) {
    if (asked > 0) return asked;
    // hardware_concurrency may return 0 when it cannot tell, and zero slots would block every run.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The submitted bytes in a private temporary file, removed when done.
class TempRun {
  public:
    explicit TempRun(std::string_view text) {
        std::string pattern = (std::filesystem::temp_directory_path() / "reefrun-run-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd < 0) throw std::runtime_error("cannot make a temporary file for a run");
        _path = pattern;
        size_t written = 0;
        // write may take only part of the bytes, so it goes on from where the last call stopped.
        while (written < text.size()) {
            const ssize_t n = write(fd, text.data() + written, text.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                close(fd);
                throw std::runtime_error("cannot write a run to a temporary file");
            }
            written += static_cast<size_t>(n);
        }
        close(fd);
    }
    ~TempRun() { std::remove(_path.c_str()); }
    const std::string& path() const { return _path; }

  private:
    std::string _path;
};

Verdict Refused(std::string reason) {
    Verdict out;
    out.reason = std::move(reason);
    return out;
}

}  // namespace

RunVerifier::RunVerifier(std::string verifierPath, VerifierLimits limits)
    : _verifierPath(std::move(verifierPath)), _limits(limits), _slots(Workers(limits.workers)) {}

Verdict RunVerifier::Verify(std::string_view runText) {
    if (runText.size() > _limits.maxFileBytes)
        return Refused("the run is larger than " + std::to_string(_limits.maxFileBytes) + " bytes");
    TempRun file(runText);
    // Waiting here does not use up the run's wall time, whose clock starts in RunChild. The guard
    // below gives the slot back even when RunChild throws.
    _slots.acquire();
    struct Release {
        std::counting_semaphore<4096>& slots;
        ~Release() { slots.release(); }
    } release{_slots};
    return RunChild(file.path());
}

Verdict RunVerifier::RunChild(const std::string& filePath) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for the verifier");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 does not inherit close-on-exec, so the child keeps its stdout while
    // both original pipe ends close at exec.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string seconds = std::to_string(_limits.maxGameSeconds);
    const std::string memory = std::to_string(_limits.maxMemoryMb);
    // These pointers borrow from strings that must outlive the spawn. No shell is involved, so
    // paths need no quoting.
    std::vector<char*> argv = {const_cast<char*>(_verifierPath.c_str()),
                               const_cast<char*>(filePath.c_str()),
                               const_cast<char*>("--max-game-seconds"),
                               const_cast<char*>(seconds.c_str()),
                               const_cast<char*>("--max-memory-mb"),
                               const_cast<char*>(memory.c_str()),
                               nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, _verifierPath.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this end open, read would never report the end of the output.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start the verifier " + _verifierPath);
    }

    // Read its one line until it ends or the wall-time bound passes; then it is killed.
    std::string output;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(_limits.maxWallSeconds);
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd fd{out[0], POLLIN, 0};
        // Waits at most a second at a time; a timeout goes round the loop and checks the deadline
        // again.
        const int ready = poll(&fd, 1, static_cast<int>(std::min<int64_t>(left.count(), 1000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Output past the cap is still read but dropped, so a talkative child does not block on a
        // full pipe.
        if (output.size() < 64 * 1024) output.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    // Killed before the wait, which would otherwise last as long as the child does.
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) return Refused("the run took longer than a verification may take");

    const size_t lineEnd = output.find('\n');
    // Parsing without exceptions gives a discarded value for bad or empty output, which fails the
    // is_object check. With no newline, substr takes the whole output.
    nlohmann::json line = nlohmann::json::parse(output.substr(0, lineEnd), nullptr, false);
    if (!line.is_object() || !line.contains("verdict")) {
        if (WIFSIGNALED(status)) return Refused("the run could not be played (the verifier stopped)");
        return Refused("the run could not be played");
    }
    const std::string verdict = line.value("verdict", "");
    // Covers every other verdict, such as "diverged" or "not-won"; without a reason the verdict
    // word itself is shown.
    if (verdict != "won") return Refused(line.value("reason", verdict));
    Verdict won;
    won.kind = Verdict::Kind::Won;
    won.level = line.value("level", 0);
    won.start = line.value("start", 0);
    won.score = line.value("score", int64_t{0});
    won.seed = line.value("seed", uint64_t{0});
    return won;
}

}  // namespace server
