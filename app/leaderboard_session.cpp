/*
 * Records each level as a run of its own, submits the won ones and turns the server's replies into
 * the standing shown after a win. BeforeFrame notices a new scene and restarts its level under a
 * recorder; AfterFrame feeds that recorder, closes the run on the winning frame and then hands
 * waiting replies to Take. A won run goes to the store before it is sent and is removed only on a
 * final answer, so the store doubles as the queue for retries. The names in _sending keep a run
 * from being submitted twice while its reply is due.
 */
#include "app/leaderboard_session.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/hub/level_menus.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "replay/run_seed.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Any other status is final for the run: a 400 gets it removed from the store, while a 503 leaves
// it there.
bool Kept(int status) {
    // No answer, a server in trouble or one asking to wait: the run stays for a later try.
    return status == 0 || status == 408 || status == 429 || status >= 500;
}

// A file that cannot be opened reads as empty, which KeepWonRun treats as a run that was not
// written.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Reason(const std::string& body) {
    // Parsing without exceptions turns a malformed body into a value that is no object, so it ends
    // at the fallback text below.
    const json answer = json::parse(body, nullptr, false);
    if (answer.is_object() && answer.contains("reason") && answer["reason"].is_string())
        return answer["reason"].get<std::string>();
    return "no reason given";
}

// Entries without a string name are skipped, so the list can be shorter than the array it came
// from.
std::vector<std::string> Names(const json& entries) {
    std::vector<std::string> names;
    if (!entries.is_array()) return names;
    for (const json& entry : entries)
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
            names.push_back(entry["name"].get<std::string>());
    return names;
}

}  // namespace

LeaderboardSession::LeaderboardSession(Config config, std::unique_ptr<LeaderboardStore> store)
    : _config(std::move(config)), _store(std::move(store)) {}

std::unique_ptr<LeaderboardSession> LeaderboardSession::Open(Config config,
                                                             std::unique_ptr<LeaderboardStore> store,
                                                             std::string& error) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<LeaderboardSession> session(new LeaderboardSession(std::move(config), std::move(store)));
    if (!LeaderboardIdentity::LoadOrCreate(*session->_store, session->_identity, error)) return nullptr;
    session->_displayName = session->_identity.DisplayName();
    // A level cut short by a crash was never won: nothing to send.
    std::error_code ec;
    fs::remove(session->_store->RecordingPath(), ec);
    // Needed before the sends below, which use the worker unchecked, and made after the identity
    // is loaded, since their requests carry the id.
    session->_http = std::make_unique<engine::HttpWorker>(session->_config.url);
    session->SendPendingRuns();
    // A chosen name is sent at every start, so one picked while the server was out of reach still
    // gets there. A generated name is not sent.
    if (!session->_identity.name.empty()) session->SendName();
    // This answer fills _knownRank, which the first win then takes as its rank before the win.
    session->AskStanding(false);
    return session;
}

LeaderboardSession::~LeaderboardSession() {
    DiscardRecording();
}

engine::HttpRequest LeaderboardSession::Signed(int kind) const {
    engine::HttpRequest request;
    request.post = true;
    request.kind = kind;
    request.headers = {{"X-Reef-Player", _identity.id}, {"X-Reef-Secret", _identity.secret}};
    return request;
}

void LeaderboardSession::SendPendingRuns() {
    // Checked here as well as in SendRun, so that a run still awaiting its answer is not read from
    // the store for nothing.
    for (const std::string& name : _store->PendingRuns())
        if (!_sending.contains(name)) SendRun(name, _store->ReadRun(name));
}

void LeaderboardSession::SendRun(const std::string& name, std::string run) {
    if (_sending.contains(name)) return;
    engine::HttpRequest request = Signed(kRun);
    request.path = "/api/runs";
    request.body = std::move(run);
    // The reply brings the context back, and Take finds the run to remove by it.
    request.context = name;
    _sending.insert(name);
    _http->Send(std::move(request));
}

void LeaderboardSession::SendName() {
    engine::HttpRequest request = Signed(kName);
    request.path = "/api/name";
    request.contentType = "application/json";
    request.body = json{{"name", _identity.name}}.dump();
    _http->Send(std::move(request));
}

void LeaderboardSession::AskStanding(bool afterWin) {
    engine::HttpRequest request;
    request.kind = kStanding;
    request.context = afterWin ? "win" : "";
    request.path = "/api/standing?player=" + _identity.id;
    _http->Send(std::move(request));
}

// When saving fails, the name still holds for this session and is still sent; only the kept copy
// is missing.
void LeaderboardSession::ChooseName(const std::string& name) {
    if (!IsDisplayName(name)) return;
    _identity.name = name;
    _displayName = _identity.DisplayName();
    std::string error;
    if (!_identity.Save(*_store, error)) engine::Log::Warning("Leaderboard: " + error);
    SendName();
}

void LeaderboardSession::BeforeFrame() {
    engine::Scene& scene = engine::Engine::ActiveScene();
    if (scene.serial() == _sceneSerial) return;
    _sceneSerial = scene.serial();
    // A level left before it was won loses its recording here. After a win there is no recorder
    // any more, so this does nothing.
    DiscardRecording();
    const int level = scene.buildIndex();
    // With 6 scenes in the build, indices 1 to 5 are recorded; scene 0 is not.
    if (level >= 1 && level < engine::SceneManager::sceneCountInBuildSettings()) StartLevel(level);
}

// The level's scene was built at the end of the last frame (or before the first) and has run nothing
// yet: it is built again on a reset engine, as reefrun --level would build it, and recorded from here.
void LeaderboardSession::StartLevel(int level) {
    std::random_device device;
    const uint64_t seed =
        replay::RunSeed(_identity.id, _config.runNumber.value_or(static_cast<uint32_t>(device())));
    engine::Engine::Reset();
    // Seeded after the reset and before the scene loads, so that random numbers drawn while the
    // level is built already follow the seed given to the recorder.
    engine::Random::InitState(seed);
    std::string error;
    _recorder = replay::ReplayRecorder::Open(_store->RecordingPath(), seed, level, _config.bot,
                                             _config.rivals, error);
    // The level is played all the same: the other methods check for a recorder and pass the frame
    // through without one.
    if (!_recorder)
        engine::Log::Warning("Leaderboard: level " + std::to_string(level) + " is not recorded: " + error);
    engine::SceneManager::LoadSceneNow(level);
    // Takes the serial of the rebuilt scene; otherwise the next BeforeFrame would see a new scene
    // and build the level again, on every frame.
    _sceneSerial = engine::Engine::ActiveScene().serial();
    _level = level;
}

void LeaderboardSession::DiscardRecording() {
    if (!_recorder) return;
    // The recorder goes before its file, so that it cannot write to the file after the removal.
    _recorder.reset();
    std::error_code ec;
    fs::remove(_store->RecordingPath(), ec);
}

int64_t LeaderboardSession::FrameDelta(int64_t measuredUs) {
    return _recorder ? _recorder->FrameDelta(measuredUs) : measuredUs;
}

void LeaderboardSession::FocusChanged(bool gained) {
    if (_recorder) _recorder->FocusChanged(gained);
}

void LeaderboardSession::AfterFrame() {
    if (_recorder) {
        _recorder->AfterFrame();
        // The run ends with the frame that wins it: what follows is the results panel, not play.
        const engine::Ref<LevelMenus>& menus = LevelMenus::live;
        // KeepWonRun gives up the recorder, so later frames that still show the winner do not keep
        // the run again.
        if (menus && menus->winner) KeepWonRun();
    }
    while (_http->TakeReply(_reply)) Take(_reply);
}

bool LeaderboardSession::SaveLevelSoFar(const std::string& path, std::string& error) {
    if (_recorder) return _recorder->SaveCopy(path, error);
    error = "no level is being played";
    return false;
}

// Handling a reply may send another request, as when a refused win asks for the standing; the loop
// then waits for that one too, within the same time limit.
void LeaderboardSession::FinishSending(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (_http->Busy() && std::chrono::steady_clock::now() < until) {
        while (_http->TakeReply(_reply)) Take(_reply);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void LeaderboardSession::KeepWonRun() {
    _recorder->Finish();
    // Asked after Finish, so that a failure in the last writes counts, and before the recorder is
    // released.
    const bool written = _recorder->ok();
    _recorder.reset();
    // The clock count keeps two wins of the same level under separate names.
    const std::string name = "level" + std::to_string(_level) + "-" +
                             std::to_string(std::chrono::system_clock::now().time_since_epoch().count()) +
                             ".replay";
    const std::string level = std::to_string(_level);
    std::string run = written ? ReadFile(_store->RecordingPath()) : std::string();
    std::error_code ec;
    fs::remove(_store->RecordingPath(), ec);
    if (run.empty()) {
        engine::Log::Warning("Leaderboard: the run of level " + level + " could not be written");
        return;
    }
    std::string error;
    if (_store->KeepRun(name, run, error))
        engine::Log::Info("Leaderboard: level " + level + " won; its run is kept as " + name + " in " +
                          _store->Place());
    else  // Sent all the same; only a later try is lost if this one gets no answer.
        engine::Log::Warning("Leaderboard: the run of level " + level +
                             " could not be kept for later: " + error);
    _wonRun = name;
    // Copied before any reply to this win can change _knownRank: with 12 known and 9 answered, the
    // panel gets 12 as the rank before and 9 as the new one.
    _rankBeforeWin = _knownRank;
    _standingAfterWin.reset();
    _awaitingStanding = true;
    // This run first, so that its answer reaches the ladder soonest; then what is still pending.
    SendRun(name, std::move(run));
    // The run just sent is in _sending by now, so it is passed over here.
    SendPendingRuns();
}

void LeaderboardSession::Take(const engine::HttpReply& reply) {
    if (reply.kind == kStanding) {
        // A reply to the question asked at the start has no "win" context, so it updates the known
        // rank without ending the wait.
        const bool afterWin = reply.context == "win" && _awaitingStanding;
        if (reply.status == 200)
            TakeStanding(reply.body, afterWin);
        else if (afterWin)
            _awaitingStanding = false;
        return;
    }
    if (reply.kind == kName) {
        if (reply.status != 200)
            engine::Log::Warning("Leaderboard: the name was not taken (" + Reason(reply.body) + ")");
        return;
    }
    const std::string& name = reply.context;
    // Erased whatever the status, so that a run that stays in the store can be sent again after
    // the next win.
    _sending.erase(name);
    // Only the latest win's answer feeds the results panel; answers for older runs just update the
    // known rank.
    const bool theWin = name == _wonRun;
    if (theWin) _wonRun.clear();
    if (Kept(reply.status)) {
        const std::string why = reply.status == 0 ? std::string("the server could not be reached")
                                                  : "the server answered " + std::to_string(reply.status);
        // Once a game is enough on the terminal; the log file has every time.
        const std::string line =
            "Leaderboard: " + why + "; the run stays in " + _store->Place() + " for later";
        if (_warnedOffline)
            engine::Log::Info(line);
        else
            engine::Log::Warning(line);
        _warnedOffline = true;
        if (theWin) _awaitingStanding = false;
        return;
    }
    // From here the answer is final, accepted or refused, so the run is not offered again.
    _store->RemoveRun(name);
    if (reply.status == 200) {
        const json answer = json::parse(reply.body, nullptr, false);
        if (answer.is_object() && answer.contains("standing"))
            TakeStanding(answer["standing"].dump(), theWin);
        engine::Log::Info("Leaderboard: run accepted (" + name + ")");
        return;
    }
    engine::Log::Warning("Leaderboard: the run was refused: " + Reason(reply.body));
    // The ladder still climbs among the real neighbours, from where the player stands.
    if (theWin) AskStanding(true);
}

void LeaderboardSession::TakeStanding(const std::string& body, bool afterWin) {
    const json standing = json::parse(body, nullptr, false);
    if (!standing.is_object()) return;
    const bool ranked =
        standing.value("ranked", false) && standing.contains("rank") && standing["rank"].is_number_integer();
    // 0 stands for unranked, both here and in the rankBefore of a later win.
    _knownRank = ranked ? standing["rank"].get<int64_t>() : 0;
    if (!afterWin) return;
    _awaitingStanding = false;
    // An unranked player ends the wait with no standing to show, so StandingAfterWin stays null.
    if (!ranked) return;
    LeaderboardStanding shown;
    shown.rankBefore = _rankBeforeWin;
    shown.rank = _knownRank;
    // A missing list counts as an empty one, so a player at either end of the ranking simply has
    // no names on that side.
    shown.above = Names(standing.value("above", json::array()));
    shown.below = Names(standing.value("below", json::array()));
    _standingAfterWin = std::move(shown);
}

}  // namespace app
