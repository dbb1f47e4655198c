// A reefrun-server process on a free port, for the server's tests and benchmarks: started with the
// options given, its port read from the line it prints, stopped with SIGTERM when this goes.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

class ServerProcess {
  public:
    ServerProcess(const std::string& executable, std::vector<std::string> options) {
        int out[2];
        if (pipe(out) != 0) return;
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(executable.c_str()));
        for (std::string& option : options) argv.push_back(option.data());
        argv.push_back(nullptr);
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execv(executable.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        _out = fdopen(out[0], "r");
        char line[256];
        std::smatch port;
        if (_out && std::fgets(line, sizeof line, _out)) {
            const std::string text = line;
            if (std::regex_search(text, port, std::regex(R"(127\.0\.0\.1:(\d+))")))
                _port = std::stoi(port[1]);
        }
    }
    ~ServerProcess() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
        if (_out) std::fclose(_out);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return _port; }
    // Peak resident memory so far, in MB.
    double PeakMb() const {
        std::ifstream status("/proc/" + std::to_string(_pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
        return 0;
    }

  private:
    pid_t _pid = -1;
    FILE* _out = nullptr;
    int _port = 0;
};
