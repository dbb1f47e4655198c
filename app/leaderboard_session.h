// Plays for a leaderboard (--leaderboard URL). Every level is recorded from its start as a run of its
// own: when a level's scene arrives, the engine is reset and the level built again exactly as a fresh
// start at that level would build it, with a seed that carries the player's tag (replay::RunSeed),
// so that the server can play the run back alone. A won level's run is kept in the leaderboard
// store (files beside the settings, or the browser's localStorage) and submitted without waiting
// for the answer; it leaves the store only once the server has answered for it, so a run won
// offline is sent at the next start or the next win. The
// standing that comes back (the player's rank and the players around it) is what the results
// panel's ladder climbs in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/leaderboard_identity.h"
#include "app/leaderboard_store.h"
#include "client/http_worker.h"
#include "game/hub/leaderboard.h"
#include "replay/frame_tap.h"
#include "replay/replay_recorder.h"

namespace app {

class LeaderboardSession final : public replay::FrameTap, public Leaderboard {
  public:
    struct Config {
        std::string url;   // the server, e.g. http://127.0.0.1:8080 (empty in the browser: the page's own)
        bool bot = false;  // the autoplay bot plays (its runs say so, and the server refuses them)
        std::optional<int> rivals;
        // The lower half of every level's seed (the upper half is the player's tag); random when
        // not given. The browser test fixes it to play the same game every time.
        std::optional<uint32_t> runNumber;
    };
    // Reads (or makes) the player's identity and sends the runs still pending. Null with a reason
    // when the store cannot keep them.
    static std::unique_ptr<LeaderboardSession> Open(Config config, std::unique_ptr<LeaderboardStore> store,
                                                    std::string& error);
    ~LeaderboardSession() override;

    void BeforeFrame() override;
    int64_t FrameDelta(int64_t measuredUs) override;
    void AfterFrame() override;
    void FocusChanged(bool gained) override;

    bool AwaitingStanding() const override { return _awaitingStanding; }
    const LeaderboardStanding* StandingAfterWin() const override {
        return _standingAfterWin ? &*_standingAfterWin : nullptr;
    }
    const std::string& DisplayName() const override { return _displayName; }
    void ChooseName(const std::string& name) override;

    // Saves the level in play so far as a complete replay at `path` (the page's "Save this run").
    bool SaveLevelSoFar(const std::string& path, std::string& error);

    // At the end of the game: takes the answers still coming for up to `seconds` (what is not
    // answered stays pending and goes at the next start).
    void FinishSending(double seconds);

  private:
    enum Kind { kRun = 1, kStanding, kName };
    LeaderboardSession(Config config, std::unique_ptr<LeaderboardStore> store);
    void StartLevel(int level);
    void DiscardRecording();
    void KeepWonRun();
    void SendPendingRuns();
    void SendRun(const std::string& name, std::string run);
    void SendName();
    void AskStanding(bool afterWin);
    void Take(const engine::HttpReply& reply);
    void TakeStanding(const std::string& body, bool afterWin);
    engine::HttpRequest Signed(int kind) const;

    Config _config;
    std::unique_ptr<LeaderboardStore> _store;
    LeaderboardIdentity _identity;
    std::string _displayName;
    std::unique_ptr<engine::HttpWorker> _http;
    std::unique_ptr<replay::ReplayRecorder> _recorder;
    uint64_t _sceneSerial = 0;
    int _level = 0;
    std::set<std::string> _sending;  // pending runs submitted and not answered yet
    std::string _wonRun;             // the name of the latest win's run, until answered
    int64_t _knownRank = 0;          // the player's rank as last heard; 0 when not ranked
    int64_t _rankBeforeWin = 0;
    bool _awaitingStanding = false;
    std::optional<LeaderboardStanding> _standingAfterWin;
    bool _warnedOffline = false;
    engine::HttpReply _reply;  // kept between frames: taking no reply allocates nothing
};

}  // namespace app
