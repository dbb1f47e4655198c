/*
 * Keeps the leaderboard in PostgreSQL behind a small pool of connections guarded by a mutex and a
 * condition variable. Each public method borrows a connection through a Lease, opens a transaction
 * on it, runs statements from the schema and commits before it returns. The lease has to be
 * declared before the transaction: locals are destroyed in reverse, so an uncommitted transaction
 * is rolled back before its connection goes back to the pool.
 */
#include "server/postgres_score_store.h"

#include <pqxx/pqxx>

#include <stdexcept>

#include "server/schema.h"

namespace server {

// A connection borrowed from the pool for one piece of work. A connection that broke is dropped and
// a new one opened in its place.
class PostgresScoreStore::Lease {
  public:
    // Blocks while every connection is lent out, and may open a new connection if the slot it gets
    // is empty.
    explicit Lease(PostgresScoreStore& store) : _store(store), _connection(store.Take()) {}
    ~Lease() {
        // Turns a broken connection into a null slot, so the pool keeps its number of slots and
        // Take reconnects later.
        if (_connection && !_connection->is_open()) _connection.reset();
        _store.Give(std::move(_connection));
    }
    pqxx::connection& operator*() { return *_connection; }

  private:
    PostgresScoreStore& _store;
    std::unique_ptr<pqxx::connection> _connection;
};

// Needs at least one connection: the schema is created on the first, and with none Take would wait
// forever.
PostgresScoreStore::PostgresScoreStore(const std::string& url, int connections) : _url(url) {
    try {
        for (int i = 0; i < connections; ++i) _idle.push_back(std::make_unique<pqxx::connection>(url));
        pqxx::work work(*_idle.front());
        // Two processes starting at once must not both create the tables.
        work.exec("SELECT pg_advisory_xact_lock(8266737)");
        // The advisory lock belongs to the transaction, so a second process waits until the commit
        // below and then finds the tables already there.
        for (const char* sql : schema::kCreate) work.exec(sql);
        work.commit();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("cannot open the leaderboard database: ") + e.what());
    }
}

PostgresScoreStore::~PostgresScoreStore() = default;

std::unique_ptr<pqxx::connection> PostgresScoreStore::Take() {
    std::unique_lock lock(_mutex);
    // The predicate is checked again on every wake-up, so a spurious one, or a slot taken by
    // another thread first, just waits on.
    _returned.wait(lock, [this] { return !_idle.empty(); });
    std::unique_ptr<pqxx::connection> connection = std::move(_idle.back());
    _idle.pop_back();
    // Unlocked before connecting, since opening a connection is slow and would hold up every other
    // Take and Give.
    lock.unlock();
    if (!connection) connection = std::make_unique<pqxx::connection>(_url);
    return connection;
}

void PostgresScoreStore::Give(std::unique_ptr<pqxx::connection> connection) {
    {
        std::lock_guard lock(_mutex);
        _idle.push_back(std::move(connection));  // an empty slot is reopened by the next Take
    }
    // One slot came back, so waking one waiter is enough.
    _returned.notify_one();
}

std::optional<StoredSecret> PostgresScoreStore::FindSecret(const std::string& playerId) {
    Lease lease(*this);
    pqxx::work work(*lease);
    const pqxx::result rows = work.exec_params(schema::kFindSecret, playerId);
    work.commit();
    if (rows.empty()) return std::nullopt;
    return StoredSecret{rows[0][0].as<std::string>(), rows[0][1].as<std::string>()};
}

// A taken id makes the insert touch no row, so of two simultaneous claims exactly one gets true.
bool PostgresScoreStore::AddPlayer(const std::string& playerId, const StoredSecret& secret,
                                   const std::string& name) {
    Lease lease(*this);
    pqxx::work work(*lease);
    const pqxx::result added = work.exec_params(schema::kAddPlayer, playerId, secret.salt, secret.hash, name);
    work.commit();
    return added.affected_rows() == 1;
}

void PostgresScoreStore::SetName(const std::string& playerId, const std::string& name) {
    Lease lease(*this);
    pqxx::work work(*lease);
    work.exec_params(schema::kSetName, playerId, name);
    work.commit();
}

// The player must already exist, as runs refer to players. Suppose a total of 100 and two
// processes adding first scores of 50 and 70 on two other levels: without the row lock each could
// sum without the other's best and leave 150 or 170 instead of 220.
RecordedRun PostgresScoreStore::RecordRun(const std::string& runHash, const std::string& playerId, int level,
                                          int64_t score) {
    Lease lease(*this);
    pqxx::work work(*lease);
    RecordedRun out;
    // The player's row lock orders two processes recording runs of the same player.
    work.exec_params("SELECT id FROM players WHERE id = $1 FOR UPDATE", playerId);
    const pqxx::result added = work.exec_params(schema::kAddRun, runHash, playerId, level, score);
    // No row added means the hash is already recorded, perhaps by another player, so bests and
    // totals stay untouched.
    if (added.affected_rows() == 0) {
        out.duplicate = true;
        const pqxx::result owner = work.exec_params(schema::kRunOwner, runHash);
        if (!owner.empty()) out.owner = owner[0][0].as<std::string>();
    } else {
        work.exec_params(schema::kKeepBest, playerId, level, score);
        // Must follow kKeepBest, because the total is summed again from the stored bests.
        work.exec_params(schema::kKeepTotal, playerId);
    }
    const pqxx::result best = work.exec_params(schema::kBest, playerId, level);
    if (!best.empty()) out.best = best[0][0].as<int64_t>();
    work.commit();
    return out;
}

namespace {

std::vector<LadderEntry> Neighbours(pqxx::transaction_base& work, const char* sql, int64_t total,
                                    const std::string& id, int count) {
    std::vector<LadderEntry> out;
    for (const auto& row : work.exec_params(sql, total, id, count))
        out.push_back({row[0].as<std::string>(), row[1].as<int64_t>(), 0, false});
    // Ranks come from the totals rather than the position in the list, so tied players show the
    // same rank.
    for (LadderEntry& entry : out)
        entry.rank = work.exec_params(schema::kRankOf, entry.total)[0][0].as<int64_t>();
    return out;
}

}  // namespace

Standing PostgresScoreStore::StandingOf(const std::string& playerId, int neighbours) {
    Lease lease(*this);
    // One snapshot for the whole ladder, so its ranks agree with each other.
    pqxx::transaction<pqxx::isolation_level::repeatable_read> work(*lease);
    Standing out;
    const pqxx::result mine = work.exec_params(schema::kMine, playerId);
    // Without a row in totals the player is unranked; the name is still filled in if the id is
    // known.
    if (mine.empty()) {
        const pqxx::result name = work.exec_params(schema::kNameOf, playerId);
        if (!name.empty()) out.name = name[0][0].as<std::string>();
        work.commit();
        return out;
    }
    out.ranked = true;
    out.total = mine[0][0].as<int64_t>();
    out.name = mine[0][1].as<std::string>();
    out.rank = work.exec_params(schema::kRankOf, out.total)[0][0].as<int64_t>();
    out.above = Neighbours(work, schema::kAbove, out.total, playerId, neighbours);
    out.below = Neighbours(work, schema::kBelow, out.total, playerId, neighbours);
    work.commit();
    return out;
}

}  // namespace server

namespace server {

std::optional<std::string> PostgresScoreStore::RunOwner(const std::string& runHash) {
    Lease lease(*this);
    pqxx::work work(*lease);
    const pqxx::result owner = work.exec_params(schema::kRunOwner, runHash);
    work.commit();
    if (owner.empty()) return std::nullopt;
    return owner[0][0].as<std::string>();
}

}  // namespace server
