// Talks to a web service without the game ever waiting for the network: the game thread queues
// requests, one goes at a time, and the game takes the replies as they come back. Desktop: a thread
// of its own with cpp-httplib (http and https; no header here names it). Browser
// (http_worker_web.cpp): the page's fetch, whose answers arrive between frames on the game's own
// thread; the base URL is empty there, for the page's own origin.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    bool post = false;  // GET otherwise
    std::string path;   // from the service's root, with its query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType = "text/plain";
    // Handed back with the reply, for the caller to tell its requests apart.
    int kind = 0;
    std::string context;
};

struct HttpReply {
    int kind = 0;
    std::string context;
    int status = 0;  // 0: no answer (the service could not be reached, or timed out)
    std::string body;
};

class HttpWorker {
  public:
    // `baseUrl`: scheme, host and port, e.g. "http://127.0.0.1:8080" (empty: the page's origin).
    explicit HttpWorker(std::string baseUrl);
    // Cuts the request in flight short and drops the ones not started.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Send(HttpRequest request);
    // One reply that came back, if any. Takes only a lock that the worker holds briefly.
    bool TakeReply(HttpReply& reply);
    // True while a request is queued or in flight, or a reply waits to be taken.
    bool Busy() const;

    // Each platform's own (the browser's answer callback reaches its worker through it).
    struct Connection;
    friend struct Connection;

  private:
    void Work();

    std::unique_ptr<Connection> _connection;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<HttpRequest> _requests;
    std::deque<HttpReply> _replies;
    bool _inFlight = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace engine
