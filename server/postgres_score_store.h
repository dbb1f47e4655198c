// The leaderboard in PostgreSQL: what several server processes share. Each request takes one of a
// few connections for the length of its work; transactions and row locks keep two processes that
// record runs of the same player at once from losing either run.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pqxx/connection>

#include "server/score_store.h"

namespace server {

class PostgresScoreStore : public ScoreStore {
  public:
    PostgresScoreStore(const std::string& url, int connections);
    ~PostgresScoreStore() override;

    std::optional<StoredSecret> FindSecret(const std::string& playerId) override;
    bool AddPlayer(const std::string& playerId, const StoredSecret& secret, const std::string& name) override;
    void SetName(const std::string& playerId, const std::string& name) override;
    RecordedRun RecordRun(const std::string& runHash, const std::string& playerId, int level,
                          int64_t score) override;
    Standing StandingOf(const std::string& playerId, int neighbours) override;
    std::optional<std::string> RunOwner(const std::string& runHash) override;

  private:
    class Lease;
    std::unique_ptr<pqxx::connection> Take();
    void Give(std::unique_ptr<pqxx::connection> connection);

    std::string _url;
    std::mutex _mutex;
    std::condition_variable _returned;
    std::vector<std::unique_ptr<pqxx::connection>> _idle;
};

}  // namespace server
