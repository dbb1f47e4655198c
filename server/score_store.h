// Where the leaderboard keeps its players, the runs it has verified and the best score of each
// player on each level. Two stores speak the same schema: an SQLite file (the default, nothing to
// set up) and PostgreSQL (shared by several server processes). Every statement binds its values as
// parameters; nothing a client sends becomes part of a statement's text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct StoredSecret {
    std::string salt;  // hex
    std::string hash;  // hex SHA-256 of the salt and the secret
};

struct LadderEntry {
    std::string name;
    int64_t total = 0;  // sum of the player's best scores over the levels
    int64_t rank = 0;   // 1 + the number of players with a larger total
    bool you = false;
};

struct Standing {
    bool ranked = false;  // the player has a verified run
    int64_t rank = 0;
    int64_t total = 0;
    std::string name;
    std::vector<LadderEntry> above;  // nearest first
    std::vector<LadderEntry> below;  // nearest first
};

// What recording a verified run changed.
struct RecordedRun {
    bool duplicate = false;  // this very run was recorded before: nothing changed
    std::string owner;       // for a duplicate: the player who submitted it first
    int64_t best = 0;        // the player's best on the run's level after it
};

class ScoreStore {
  public:
    virtual ~ScoreStore() = default;

    virtual std::optional<StoredSecret> FindSecret(const std::string& playerId) = 0;
    // Adds a player unless the id is taken; false when it was (the caller reads the stored secret).
    virtual bool AddPlayer(const std::string& playerId, const StoredSecret& secret,
                           const std::string& name) = 0;
    virtual void SetName(const std::string& playerId, const std::string& name) = 0;
    // Records a verified run once (by its hash), keeps the player's best on that level and their total.
    virtual RecordedRun RecordRun(const std::string& runHash, const std::string& playerId, int level,
                                  int64_t score) = 0;
    virtual Standing StandingOf(const std::string& playerId, int neighbours) = 0;
    // Who submitted the run with this hash, if anybody did.
    virtual std::optional<std::string> RunOwner(const std::string& runHash) = 0;
};

// Opens the store a --database value names: "postgresql://..." or "postgres://..." for PostgreSQL,
// anything else is an SQLite file path. Creates the schema when it is missing. Throws with a clear
// message when the database cannot be opened.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& database);

}  // namespace server
