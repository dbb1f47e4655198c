/*
 * Sets up an HTTP server whose handlers turn requests into calls on the score store and the run
 * verifier and answer in JSON. A submitted run passes the form of its credentials, the rate
 * limits, the identity check, the size limit, the duplicate lookup and the seed check before it is
 * verified, and it is recorded only after that. The constructor registers the handlers, Bind must
 * succeed before Serve, and Serve blocks until Stop. Handlers run on a pool of threads and share
 * the store, the verifier and the rate limiters.
 */
#include "server/leaderboard_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <iostream>

#include <nlohmann/json.hpp>

#include "replay/run_seed.h"
#include "server/player_identity.h"

namespace server {
namespace {

using nlohmann::json;

void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& reason) {
    Answer(res, status, {{"accepted", false}, {"reason", reason}});
}

json Entries(const std::vector<LadderEntry>& entries) {
    // Starts as an array so that an empty list is sent as [] and not as null, which a default json
    // value would give.
    json out = json::array();
    for (const LadderEntry& e : entries)
        out.push_back({{"name", e.name}, {"total", e.total}, {"rank", e.rank}});
    return out;
}

json StandingJson(const Standing& s) {
    return {{"ranked", s.ranked},        {"rank", s.rank},           {"total", s.total}, {"name", s.name},
            {"above", Entries(s.above)}, {"below", Entries(s.below)}};
}

// The seed a recording's header names, read without playing it; 0 when there is none.
uint64_t HeaderSeed(std::string_view text) {
    size_t at = 0;
    for (int line = 0; line < 16 && at < text.size(); ++line) {
        // On a last row without a newline, find gives npos and min cuts it to the end of the text;
        // the next start then lies past the end and the loop stops.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view row = text.substr(at, end - at);
        if (row.starts_with("seed ")) {
            // The row "seed 42" gives 42. stoull throws when no number follows or when it does not
            // fit, and both end as 0, like a missing row.
            try {
                return std::stoull(std::string(row.substr(5)));
            } catch (const std::exception&) {
                return 0;
            }
        }
        at = end + 1;
    }
    return 0;
}

}  // namespace

// The limiters read _config because the parameter has been moved from, which relies on the header
// declaring _config before them. Each takes a rate per second and a burst: 6 seconds per run is
// about 0.17 a second, 0.25 seconds per call is 4.
LeaderboardServer::LeaderboardServer(ServerConfig config, ScoreStore& store, RunVerifier& verifier)
    : _config(std::move(config)),
      _store(store),
      _verifier(verifier),
      _http(std::make_unique<httplib::Server>()),
      _runsByPlayer(1.0 / _config.runSeconds, _config.runsBurst),
      _runsByAddress(1.0 / _config.runSeconds, _config.runsBurst),
      _callsByAddress(1.0 / _config.callSeconds, _config.callsBurst) {
    const int threads = _config.httpThreads;
    // httplib takes ownership of the pool this returns. A connection holds its worker between
    // requests too, so the keep-alive timeout below bounds how long an idle client occupies one.
    _http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    _http->set_payload_max_length(_config.maxBodyBytes);
    _http->set_read_timeout(_config.ioTimeoutSeconds, 0);
    _http->set_write_timeout(_config.ioTimeoutSeconds, 0);
    _http->set_keep_alive_timeout(_config.ioTimeoutSeconds);
    _http->set_keep_alive_max_count(10000);
    Routes();
}

// Defined here because the header only forward-declares httplib::Server, and unique_ptr needs the
// complete type to delete it.
LeaderboardServer::~LeaderboardServer() = default;

bool LeaderboardServer::Bind(std::string& error) {
    // The HTTP library listens with a backlog of 5: a burst of new clients overflows it and their
    // connections fail. Its socket is seen here before it binds; listening again after the bind
    // raises the backlog (Linux takes a second listen() on a listening socket as an update).
    _http->set_socket_options([this](socket_t sock) {
        // Setting a callback replaces the library's own, so its default options are applied by
        // hand.
        httplib::default_socket_options(sock);
        _listening = static_cast<int>(sock);
    });
    if (_config.port == 0) {
        // The two calls report differently: this one returns the chosen port or a negative number,
        // the other a bool, which is mapped to the port or -1 so that one test below covers both.
        _port = _http->bind_to_any_port(_config.bind.c_str());
    } else {
        _port = _http->bind_to_port(_config.bind.c_str(), _config.port) ? _config.port : -1;
    }
    if (_port <= 0) {
        error = "cannot listen on " + _config.bind + ":" + std::to_string(_config.port);
        return false;
    }
    if (_listening >= 0) ::listen(_listening, 1024);
    return true;
}

void LeaderboardServer::Serve() {
    _http->listen_after_bind();
}
void LeaderboardServer::Stop() {
    _http->stop();
}

void LeaderboardServer::Routes() {
    httplib::Server& http = *_http;
    if (!_config.webRoot.empty()) http.set_mount_point("/", _config.webRoot);

    // Every API call counts against its address first.
    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Paths outside /api/, such as the web build's files, are not counted. Handled ends the
        // request here, so no route runs for a refused call.
        if (req.path.starts_with("/api/") && !_callsByAddress.Allow(req.remote_addr)) {
            Refuse(res, 429, "too many requests from this address; try again shortly");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http.set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
            // The exception's text goes only to the log, while the client gets a fixed sentence.
            // Anything not derived from std::exception is logged with this default.
            std::string what = "unknown error";
            try {
                if (error) std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            std::cerr << "reefrun-server: " << req.method << " " << req.path << " failed: " << what << "\n";
            Refuse(res, 500, "the server could not do that just now");
        });
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib calls this for every error status, including those the routes set through
        // Refuse; a body already present means the reason is written and must stay.
        if (!res.body.empty()) return;
        if (res.status == 413) return Refuse(res, 413, "the request is too large");
        if (res.status == 404) return Refuse(res, 404, "no such thing here");
        Refuse(res, res.status, "the request was refused");
    });

    http.Get("/api/version", [](const httplib::Request&, httplib::Response& res) {
        Answer(res, 200, {{"game", REEF_GAME_VERSION}});
    });

    http.Post("/api/runs", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string player = req.get_header_value("X-Reef-Player");
        const std::string secret = req.get_header_value("X-Reef-Secret");
        if (!IsPlayerId(player) || !IsPlayerSecret(secret))
            return Refuse(res, 400, "a submission names the player's id and proves its secret");
        // The address is asked first, and a refusal there leaves the player's own allowance
        // untouched. Both come before CheckIdentity, which can add a player to the store.
        if (!_runsByAddress.Allow(req.remote_addr) || !_runsByPlayer.Allow(player))
            return Refuse(res, 429, "too many runs submitted; try again in a few seconds");
        // Malformed cannot come back, since the same two checks passed above. An unknown id is
        // claimed at this point and stays claimed even if the run is refused later.
        const Identity identity = CheckIdentity(_store, player, secret);
        if (identity == Identity::WrongSecret)
            return Refuse(res, 401, "the secret does not match this player");
        if (req.body.size() > _verifier.limits().maxFileBytes)
            return Refuse(res, 413, "the run is too large");

        // The hash covers the raw bytes, so only an identical body counts as the same run. A
        // repeat by its owner is answered from the store without another verification.
        const std::string runHash = Sha256Hex(req.body);
        if (const auto owner = _store.RunOwner(runHash)) {
            if (*owner != player) return Refuse(res, 409, "this run was submitted by another player");
            json body = {{"accepted", true}, {"duplicate", true}};
            body["standing"] = StandingJson(_store.StandingOf(player, _config.neighbours));
            return Answer(res, 200, body);
        }
        // Reading the seed from the header lets a run with a foreign seed be turned away before
        // the costly verification.
        const uint64_t seed = HeaderSeed(req.body);
        if (!replay::IsRunSeedOf(seed, player))
            return Refuse(res, 422, "the run was not played with one of this player's seeds");

        const Verdict verdict = _verifier.Verify(req.body);
        if (verdict.kind != Verdict::Kind::Won) return Refuse(res, 422, verdict.reason);
        // The header was only read as text, so the seed the verifier reports must equal the one
        // tested against the player above.
        if (verdict.seed != seed)
            return Refuse(res, 422, "the run was not played with one of this player's seeds");
        // A run that starts at level 1 and wins level 3 is refused; one that starts and wins at 3
        // counts.
        if (verdict.start != verdict.level)
            return Refuse(res, 422, "the run does not start at the level it wins");
        // Another request may have recorded the same run since the RunOwner lookup, so the owner
        // is compared again on what the store returns.
        const RecordedRun recorded = _store.RecordRun(runHash, player, verdict.level, verdict.score);
        if (recorded.duplicate && recorded.owner != player)
            return Refuse(res, 409, "this run was submitted by another player");
        json body = {{"accepted", true},
                     {"duplicate", recorded.duplicate},
                     {"level", verdict.level},
                     {"score", verdict.score},
                     {"best", recorded.best}};
        body["standing"] = StandingJson(_store.StandingOf(player, _config.neighbours));
        Answer(res, 200, body);
    });

    http.Get("/api/standing", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string player = req.get_param_value("player");
        if (!IsPlayerId(player)) return Refuse(res, 400, "a standing is asked for by a player's id");
        Answer(res, 200, StandingJson(_store.StandingOf(player, _config.neighbours)));
    });

    http.Post("/api/name", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string player = req.get_header_value("X-Reef-Player");
        const std::string secret = req.get_header_value("X-Reef-Secret");
        // With exceptions turned off, malformed JSON gives a discarded value that is no object, so
        // it ends as an empty name, just like a missing or non-string one.
        const json body = json::parse(req.body, nullptr, false);
        const std::string name = body.is_object() && body.contains("name") && body["name"].is_string()
                                     ? body["name"].get<std::string>()
                                     : std::string();
        // Checked before the identity, so that a refused name does not leave a newly claimed
        // player behind.
        if (!IsDisplayName(name))
            return Refuse(res, 400, "a name is 1 to 16 letters, digits, spaces, '-' or '_'");
        const Identity identity = CheckIdentity(_store, player, secret);
        if (identity == Identity::Malformed)
            return Refuse(res, 400, "a name change names the player's id and proves its secret");
        if (identity == Identity::WrongSecret)
            return Refuse(res, 401, "the secret does not match this player");
        _store.SetName(player, name);
        Answer(res, 200, {{"accepted", true}, {"name", name}});
    });
}

}  // namespace server
