// The leaderboard in one SQLite file: the embedded default. One connection, used by one request at a
// time; write-ahead logging so that readers in other processes (a backup, a second look) never wait.
#pragma once

#include <mutex>
#include <string>

#include "server/score_store.h"

struct sqlite3;

namespace server {

class SqliteScoreStore : public ScoreStore {
  public:
    explicit SqliteScoreStore(const std::string& path);
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

    std::optional<StoredSecret> FindSecret(const std::string& playerId) override;
    bool AddPlayer(const std::string& playerId, const StoredSecret& secret, const std::string& name) override;
    void SetName(const std::string& playerId, const std::string& name) override;
    RecordedRun RecordRun(const std::string& runHash, const std::string& playerId, int level,
                          int64_t score) override;
    Standing StandingOf(const std::string& playerId, int neighbours) override;
    std::optional<std::string> RunOwner(const std::string& runHash) override;

  private:
    sqlite3* _db = nullptr;
    std::mutex _mutex;
};

}  // namespace server
