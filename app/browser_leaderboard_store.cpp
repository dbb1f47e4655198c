/*
 * Keeps the player identity and the pending runs as two text items, reached only through the
 * storage's read and write calls. Nothing is cached: each run method has Runs() parse the whole
 * item afresh, works on that copy, and a change reaches storage only when WriteRuns() puts the
 * whole object back. Runs() also repairs the item, so even a plain listing may write.
 */
#include "app/browser_leaderboard_store.h"

#include "platform/log/log.h"

namespace app {

using nlohmann::json;

// _place is built from _runsItem, so _runsItem must stay declared before it. The name "demo" gives
// "demo.leaderboard-runs" and the place "localStorage:demo.leaderboard-runs".
BrowserLeaderboardStore::BrowserLeaderboardStore(TextStorage storage, std::string_view name,
                                                 std::string recordingPath)
    : _storage(std::move(storage)),
      _identityItem(std::string(name) + ".leaderboard-player"),
      _runsItem(std::string(name) + ".leaderboard-runs"),
      _recordingPath(std::move(recordingPath)),
      _place("localStorage:" + _runsItem) {}

std::optional<std::string> BrowserLeaderboardStore::ReadIdentity() {
    return _storage.read(_identityItem);
}

bool BrowserLeaderboardStore::WriteIdentity(const std::string& text, std::string& error) {
    if (_storage.write(_identityItem, text)) return true;
    error = "the browser refused to keep the player identity (its storage is full or switched off)";
    return false;
}

// Copies rather than moves: ReadIdentity() still returns the old text until WriteIdentity()
// replaces it.
std::string BrowserLeaderboardStore::SetIdentityAside() {
    const std::string aside = _identityItem + ".damaged";
    if (const std::optional<std::string> text = _storage.read(_identityItem)) _storage.write(aside, *text);
    return aside;
}

json BrowserLeaderboardStore::Runs() {
    const std::optional<std::string> text = _storage.read(_runsItem);
    if (!text) return json::object();
    // With exceptions off, malformed text yields a discarded value, which is no object and so
    // takes the same path as a wrong shape.
    json runs = json::parse(*text, nullptr, false);
    bool whole = runs.is_object();
    // One value that is not a string condemns the whole item, because ReadRun() takes every value
    // as a string: {"a":"x","b":3} is set aside entire.
    if (whole)
        for (const auto& item : runs.items()) whole = whole && item.value().is_string();
    if (whole) return runs;
    const std::string aside = _runsItem + ".damaged";
    const bool kept = _storage.write(aside, *text);
    engine::Log::Warning("Leaderboard: " + _place + " holds no runs that can be read; " +
                         (kept ? "kept it as " + aside : "it could not be kept aside") +
                         " and starting with none");
    // Without this reset every later call would meet the same text and warn again.
    _storage.write(_runsItem, "{}");
    return json::object();
}

bool BrowserLeaderboardStore::WriteRuns(const json& runs) {
    return _storage.write(_runsItem, runs.dump());
}

std::vector<std::string> BrowserLeaderboardStore::PendingRuns() {
    const json runs = Runs();
    std::vector<std::string> names;
    for (const auto& item : runs.items()) names.push_back(item.key());  // in name order
    return names;
}

std::string BrowserLeaderboardStore::ReadRun(const std::string& name) {
    const json runs = Runs();
    const auto found = runs.find(name);
    return found == runs.end() ? std::string() : found->get<std::string>();
}

bool BrowserLeaderboardStore::KeepRun(const std::string& name, const std::string& run, std::string& error) {
    // A run already kept under this name is replaced.
    json runs = Runs();
    runs[name] = run;
    if (WriteRuns(runs)) return true;
    error = "the browser refused to keep it in " + _place + " (its storage is full or switched off)";
    return false;
}

void BrowserLeaderboardStore::RemoveRun(const std::string& name) {
    json runs = Runs();
    // An unknown name erases nothing, which saves the write.
    if (runs.erase(name) > 0) WriteRuns(runs);
}

#ifdef __EMSCRIPTEN__
std::unique_ptr<BrowserLeaderboardStore> BrowserLeaderboardStore::OpenLocalStorage(std::string_view name) {
    return std::make_unique<BrowserLeaderboardStore>(engine::BrowserSettingsStore::LocalStorage(), name,
                                                     "/tmp/" + std::string(name) + "-level.part");
}
#endif

}  // namespace app
