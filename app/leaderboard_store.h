// Where a leaderboard player's identity and the runs won but not yet answered for are kept: files
// beside the settings on the desktop (FileLeaderboardStore), the page's localStorage in the browser
// (BrowserLeaderboardStore). The level being played is recorded into a file either way (the
// recorder writes files; the browser's is in the page's memory), and kept here once it is won.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

class LeaderboardStore {
  public:
    virtual ~LeaderboardStore() = default;

    // The identity's text as last written, or none when there is none yet.
    virtual std::optional<std::string> ReadIdentity() = 0;
    // Replaces it at once (never half written). False with a reason when it cannot be kept.
    virtual bool WriteIdentity(const std::string& text, std::string& error) = 0;
    // Moves an identity that could not be read out of the way, kept rather than lost; returns
    // where it went, for the warning.
    virtual std::string SetIdentityAside() = 0;

    // The names of the runs kept, oldest first.
    virtual std::vector<std::string> PendingRuns() = 0;
    // A kept run's replay text; empty when it is gone.
    virtual std::string ReadRun(const std::string& name) = 0;
    // Keeps a won run under `name` until RemoveRun. False with a reason when it cannot be kept.
    virtual bool KeepRun(const std::string& name, const std::string& run, std::string& error) = 0;
    virtual void RemoveRun(const std::string& name) = 0;

    // The file the level in play is recorded into.
    virtual const std::string& RecordingPath() const = 0;
    // Where the kept runs are, for messages.
    virtual const std::string& Place() const = 0;
};

}  // namespace app
