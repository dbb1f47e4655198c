// The browser's HttpWorker: each request is the page's fetch, started from the game thread and
// answered through reefrun_http_reply, which the browser calls between frames on that same thread
// (the web build has no other threads), so nothing here waits and no lock is ever contended.
#include <emscripten.h>

#include <map>

#include "client/http_worker.h"

namespace engine {

namespace {

// A leaderboard replays a run before it answers: a reply may take a while.
constexpr int kTimeoutMs = 60000;

// Starts a fetch of `url`; the answer goes to reefrun_http_reply(worker, status, body, size), with
// status 0 when there was none (no network, refused, timed out). `headers`: "name\nvalue\n" pairs.
EM_JS(void, PageFetch,
      (int worker, int post, const char* url, const char* headers, const char* body, int bodySize,
       const char* contentType, int timeoutMs),
      {
          var lines = UTF8ToString(headers).split("\n");
          var sent = {};
          for (var i = 0; i + 1 < lines.length; i += 2) sent[lines[i]] = lines[i + 1];
          var init = {
              method : post ? "POST" : "GET",
              headers : sent,
              cache : "no-store",
              credentials : "same-origin"
          };
          if (post) {
              sent["Content-Type"] = UTF8ToString(contentType);
              init.body = HEAPU8.slice(body, body + bodySize);
          }
          var abort = new AbortController();
          init.signal = abort.signal;
          var timer = setTimeout(
              function() { abort.abort(); }, timeoutMs);
          fetch(UTF8ToString(url), init)
              .then(function(r) {
                  return r.arrayBuffer().then(function(b) { return [ r.status, new Uint8Array(b) ]; });
              })
              .catch(function() {
                  return [ 0, new Uint8Array(0) ];
              })
              .then(function(answer) {
                  clearTimeout(timer);
                  var size = answer[1].length;
                  var copy = _malloc(size + 1);
                  HEAPU8.set(answer[1], copy);
                  _reefrun_http_reply(worker, answer[0], copy, size);
                  _free(copy);
              });
      });

}  // namespace

struct HttpWorker::Connection {
    // Workers by number: an answer for a worker already gone finds none and is dropped.
    static std::map<int, HttpWorker*>& Live() {
        static std::map<int, HttpWorker*> live;
        return live;
    }

    Connection(std::string base, HttpWorker* worker) : baseUrl(std::move(base)) {
        static int lastNumber = 0;
        number = ++lastNumber;
        Live()[number] = worker;
    }
    ~Connection() { Live().erase(number); }

    // Starts the next queued request when none is in flight.
    static void StartNext(HttpWorker& w) {
        if (w._inFlight || w._requests.empty()) return;
        HttpRequest& request = w._requests.front();
        std::string headers;
        for (const auto& [name, value] : request.headers) headers += name + "\n" + value + "\n";
        const std::string url = w._connection->baseUrl + request.path;
        w._inFlight = true;
        PageFetch(w._connection->number, request.post ? 1 : 0, url.c_str(), headers.c_str(),
                  request.body.data(), static_cast<int>(request.body.size()), request.contentType.c_str(),
                  kTimeoutMs);
    }

    static void Answered(int number, int status, const char* body, int size) {
        const auto found = Live().find(number);
        if (found == Live().end()) return;
        HttpWorker& w = *found->second;
        HttpRequest& request = w._requests.front();
        HttpReply reply;
        reply.kind = request.kind;
        reply.context = std::move(request.context);
        reply.status = status;
        reply.body.assign(body, static_cast<size_t>(size));
        w._requests.pop_front();
        w._replies.push_back(std::move(reply));
        w._inFlight = false;
        StartNext(w);
    }

    std::string baseUrl;
    int number = 0;
};

HttpWorker::HttpWorker(std::string baseUrl)
    : _connection(std::make_unique<Connection>(std::move(baseUrl), this)) {}

// The fetch in flight runs on; its answer finds no worker and is dropped.
HttpWorker::~HttpWorker() = default;

void HttpWorker::Send(HttpRequest request) {
    _requests.push_back(std::move(request));
    Connection::StartNext(*this);
}

bool HttpWorker::TakeReply(HttpReply& reply) {
    if (_replies.empty()) return false;
    reply = std::move(_replies.front());
    _replies.pop_front();
    return true;
}

bool HttpWorker::Busy() const {
    return _inFlight || !_requests.empty() || !_replies.empty();
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void reefrun_http_reply(int worker, int status, const char* body, int size) {
    engine::HttpWorker::Connection::Answered(worker, status, body, size);
}
