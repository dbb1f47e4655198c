// The desktop's leaderboard store: the identity in "leaderboard-player" beside the settings, readable
// by the player's user only, and each run won but not answered for in "pending-runs/" there. The
// level in play is recorded into "pending-runs/recording.part".
#pragma once

#include <memory>
#include <string>

#include "app/leaderboard_store.h"

namespace app {

class FileLeaderboardStore final : public LeaderboardStore {
  public:
    // Null with a reason when the folder cannot keep them.
    static std::unique_ptr<FileLeaderboardStore> Open(const std::string& folder, std::string& error);

    std::optional<std::string> ReadIdentity() override;
    bool WriteIdentity(const std::string& text, std::string& error) override;
    std::string SetIdentityAside() override;

    std::vector<std::string> PendingRuns() override;
    std::string ReadRun(const std::string& name) override;
    bool KeepRun(const std::string& name, const std::string& run, std::string& error) override;
    void RemoveRun(const std::string& name) override;

    const std::string& RecordingPath() const override { return _recordingPath; }
    const std::string& Place() const override { return _pendingFolder; }

  private:
    explicit FileLeaderboardStore(const std::string& folder);

    std::string _identityPath, _pendingFolder, _recordingPath;
};

}  // namespace app
