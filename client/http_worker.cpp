/*
 * Runs web requests one at a time on a background thread. Send queues a request and wakes the
 * thread, which performs it without holding the lock and queues a reply that TakeReply hands out
 * in order. One mutex guards both queues and the two flags.
 */
#include "client/http_worker.h"

#include <httplib.h>

namespace engine {

namespace {

// A leaderboard replays a run before it answers: the read may take a while, the connection not.
constexpr int kConnectSeconds = 5;
constexpr int kReadSeconds = 60;
constexpr int kWriteSeconds = 30;

}  // namespace

struct HttpWorker::Connection {
    explicit Connection(const std::string& baseUrl) : client(baseUrl) {
        client.set_connection_timeout(kConnectSeconds, 0);
        client.set_read_timeout(kReadSeconds, 0);
        client.set_write_timeout(kWriteSeconds, 0);
    }
    httplib::Client client;
};

// _thread is declared last in the class, so the mutex, queues and flags exist before Work uses
// them.
HttpWorker::HttpWorker(std::string baseUrl)
    : _connection(std::make_unique<Connection>(baseUrl)), _thread([this] { Work(); }) {}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, so the thread can't miss it between testing its wait condition and
        // falling asleep.
        _stopping = true;
        _requests.clear();
    }
    _wake.notify_all();
    // Shuts the socket of a request in flight: its reply is not waited for.
    _connection->client.stop();
    // Work uses the client, so the thread must end before _connection is destroyed.
    _thread.join();
}

void HttpWorker::Send(HttpRequest request) {
    {
        std::lock_guard lock(_mutex);
        _requests.push_back(std::move(request));
    }
    _wake.notify_all();
}

bool HttpWorker::TakeReply(HttpReply& reply) {
    std::lock_guard lock(_mutex);
    if (_replies.empty()) return false;
    reply = std::move(_replies.front());
    _replies.pop_front();
    return true;
}

bool HttpWorker::Busy() const {
    std::lock_guard lock(_mutex);
    return _inFlight || !_requests.empty() || !_replies.empty();
}

void HttpWorker::Work() {
    httplib::Client& client = _connection->client;
    for (;;) {
        HttpRequest request;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_requests.empty(); });
            if (_stopping) return;
            request = std::move(_requests.front());
            _requests.pop_front();
            // Raised under the same lock as the pop, so Busy sees the request either queued or in
            // flight.
            _inFlight = true;
        }
        httplib::Headers headers(request.headers.begin(), request.headers.end());
        httplib::Result result = request.post
                                     ? client.Post(request.path, headers, request.body, request.contentType)
                                     : client.Get(request.path, headers);
        HttpReply reply;
        reply.kind = request.kind;
        reply.context = std::move(request.context);
        // An error status such as 404 is still a result. Without one, status stays 0 and the body
        // empty.
        if (result) {
            reply.status = result->status;
            reply.body = std::move(result->body);
        }
        std::lock_guard lock(_mutex);
        _replies.push_back(std::move(reply));
        _inFlight = false;
    }
}

}  // namespace engine
