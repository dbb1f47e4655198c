// The browser's leaderboard store, in the page's localStorage next to the settings: the identity in
// one item ("<name>.leaderboard-player", the same text as the desktop's file) and the runs won but
// not answered for in another ("<name>.leaderboard-runs", one JSON object of run name to replay
// text), so keeping or dropping a run is one write that storage takes whole or not at all. The
// level in play is recorded into a file of the page's in-memory file system.
//
// A runs item that is not such an object is kept aside under "<item>.damaged" with a warning and
// the store starts with none.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/leaderboard_store.h"
#include "platform/settings/browser_settings_store.h"

namespace app {

class BrowserLeaderboardStore final : public LeaderboardStore {
  public:
    using TextStorage = engine::BrowserSettingsStore::TextStorage;

#ifdef __EMSCRIPTEN__
    static std::unique_ptr<BrowserLeaderboardStore> OpenLocalStorage(std::string_view name);
#endif

    // `name`: the application's, which starts every item's name.
    BrowserLeaderboardStore(TextStorage storage, std::string_view name, std::string recordingPath);

    std::optional<std::string> ReadIdentity() override;
    bool WriteIdentity(const std::string& text, std::string& error) override;
    std::string SetIdentityAside() override;

    std::vector<std::string> PendingRuns() override;
    std::string ReadRun(const std::string& name) override;
    bool KeepRun(const std::string& name, const std::string& run, std::string& error) override;
    void RemoveRun(const std::string& name) override;

    const std::string& RecordingPath() const override {
        return _recordingPath;
    }
    const std::string& Place() const override {
        return _place;
    }

  private:
    nlohmann::json Runs();
    bool WriteRuns(const nlohmann::json& runs);

    TextStorage _storage;
    std::string _identityItem, _runsItem, _recordingPath, _place;
};

}  // namespace app
