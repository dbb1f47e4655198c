// The leaderboard's HTTP face: runs submitted for verification, a player's standing among their
// neighbours, the display name, and (when given a folder) the web build's files on the same origin.
// It keeps no state of its own beyond rate-limit counters: every answer comes from the store, so any
// number of these can share one PostgreSQL behind a load balancer.
#pragma once

#include <memory>
#include <string>

#include "server/rate_limiter.h"
#include "server/run_verifier.h"
#include "server/score_store.h"

namespace httplib {
class Server;
}

namespace server {

struct ServerConfig {
    std::string bind = "127.0.0.1";
    int port = 8080;      // 0: any free port
    std::string webRoot;  // the web build's folder; empty serves no files
    size_t maxBodyBytes = 4 * 1024 * 1024;
    int ioTimeoutSeconds = 5;  // a client that sends or reads nothing for this long is dropped
    int httpThreads = 32;
    int neighbours = 3;  // players shown above and below on the ladder
    // Submissions: per player and per address, a burst and then one every so many seconds.
    double runsBurst = 10, runSeconds = 6;
    // Every API call per address.
    double callsBurst = 60, callSeconds = 0.25;
};

class LeaderboardServer {
  public:
    LeaderboardServer(ServerConfig config, ScoreStore& store, RunVerifier& verifier);
    ~LeaderboardServer();

    // Binds; false with the reason in `error` when the address is taken. Then the port is known.
    bool Bind(std::string& error);
    int port() const { return _port; }
    // Serves until Stop (from another thread or a signal handler's thread).
    void Serve();
    void Stop();

  private:
    void Routes();

    ServerConfig _config;
    ScoreStore& _store;
    RunVerifier& _verifier;
    std::unique_ptr<httplib::Server> _http;
    RateLimiter _runsByPlayer, _runsByAddress, _callsByAddress;
    int _port = 0;
    int _listening = -1;  // the listening socket, once bound
};

}  // namespace server
