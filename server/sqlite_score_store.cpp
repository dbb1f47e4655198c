/*
 * Keeps the leaderboard in one SQLite file over a single connection. Each public method holds the
 * mutex for its whole length, because the connection's change count and transaction state are
 * shared by everything that runs on it. Statement prepares, binds and steps a query, Run drives
 * one to its end, and Transaction wraps the several writes of RecordRun. SQLite errors in these
 * surface as exceptions, which also roll back an open transaction.
 */
#include "server/sqlite_score_store.h"

#include <sqlite3.h>

#include <stdexcept>
#include <variant>
#include <vector>

#include "server/schema.h"

namespace server {
namespace {

using Value = std::variant<int64_t, std::string>;

// One prepared statement with its values bound by their $N names; finalised when it goes.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql, const std::vector<Value>& values) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) Fail("prepare");
        for (size_t i = 0; i < values.size(); ++i) {
            // Appended rather than "$" + to_string(...): GCC 12's optimiser warns falsely on that
            // (-Wrestrict), which stops the release build.
            std::string name = "$";
            name += std::to_string(i + 1);
            // SQLite treats $1 as a name and numbers parameters by first appearance. In kSetName
            // $2 comes first and gets index 1, so binding by position would swap name and id.
            const int index = sqlite3_bind_parameter_index(_stmt, name.c_str());
            if (index == 0) continue;
            // SQLITE_TRANSIENT makes SQLite copy the text, so the values need not outlive the
            // constructor.
            const int rc = std::holds_alternative<int64_t>(values[i])
                               ? sqlite3_bind_int64(_stmt, index, std::get<int64_t>(values[i]))
                               : sqlite3_bind_text(_stmt, index, std::get<std::string>(values[i]).c_str(), -1,
                                                   SQLITE_TRANSIENT);
            if (rc != SQLITE_OK) Fail("bind");
        }
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Steps once: true while there is a row to read.
    bool Step() {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail("step");
        return false;
    }
    int64_t Int(int column) const { return sqlite3_column_int64(_stmt, column); }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(_stmt, column);
        // A NULL column comes back as a null pointer, which std::string must not be built from.
        return text ? reinterpret_cast<const char*>(text) : "";
    }

  private:
    [[noreturn]] void Fail(const char* what) const {
        throw std::runtime_error(std::string("leaderboard database: ") + what + ": " + sqlite3_errmsg(_db));
    }
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
};

void Run(sqlite3* db, const char* sql, const std::vector<Value>& values = {}) {
    Statement statement(db, sql, values);
    while (statement.Step()) {
    }
}

// A write transaction that rolls back unless committed.
class Transaction {
  public:
    // IMMEDIATE takes the write lock at the start, so any wait for another writer happens here and
    // not halfway through the work.
    explicit Transaction(sqlite3* db) : _db(db) { Run(db, "BEGIN IMMEDIATE"); }
    ~Transaction() {
        // Uses sqlite3_exec and ignores its result, because Run could throw from a destructor.
        if (!_done) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
        Run(_db, "COMMIT");
        // Set only after COMMIT succeeds; if that throws, the destructor still rolls back.
        _done = true;
    }

  private:
    sqlite3* _db;
    bool _done = false;
};

std::vector<LadderEntry> Neighbours(sqlite3* db, const char* sql, int64_t total, const std::string& id,
                                    int count) {
    std::vector<LadderEntry> out;
    Statement rows(db, sql, {total, id, static_cast<int64_t>(count)});
    while (rows.Step()) out.push_back({rows.Text(0), rows.Int(1), 0, false});
    for (LadderEntry& entry : out) {
        Statement rank(db, schema::kRankOf, {entry.total});
        // A COUNT without grouping gives exactly one row, so the result needs no check.
        rank.Step();
        entry.rank = rank.Int(0);
    }
    return out;
}

}  // namespace

SqliteScoreStore::SqliteScoreStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // The message is copied before the close, as its memory belongs to the handle. A failed
        // open can still leave a handle that has to be closed.
        const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error("cannot open the leaderboard database " + path + ": " + message);
    }
    // Set before the first statements, so that they too wait up to 5 seconds for a lock held by
    // another process.
    sqlite3_busy_timeout(_db, 5000);
    Run(_db, "PRAGMA journal_mode=WAL");
    Run(_db, "PRAGMA synchronous=NORMAL");
    // SQLite enforces REFERENCES only when asked, and separately for each connection.
    Run(_db, "PRAGMA foreign_keys=ON");
    for (const char* sql : schema::kCreate) Run(_db, sql);
}

SqliteScoreStore::~SqliteScoreStore() {
    sqlite3_close(_db);
}

std::optional<StoredSecret> SqliteScoreStore::FindSecret(const std::string& playerId) {
    std::lock_guard lock(_mutex);
    Statement row(_db, schema::kFindSecret, {playerId});
    if (!row.Step()) return std::nullopt;
    return StoredSecret{row.Text(0), row.Text(1)};
}

bool SqliteScoreStore::AddPlayer(const std::string& playerId, const StoredSecret& secret,
                                 const std::string& name) {
    std::lock_guard lock(_mutex);
    Run(_db, schema::kAddPlayer, {playerId, secret.salt, secret.hash, name});
    // Counts the rows of the latest insert, update or delete on this connection, so the mutex must
    // stay held from the insert to here.
    return sqlite3_changes(_db) == 1;
}

void SqliteScoreStore::SetName(const std::string& playerId, const std::string& name) {
    std::lock_guard lock(_mutex);
    Run(_db, schema::kSetName, {playerId, name});
}

// BEGIN IMMEDIATE lets one writer in at a time, even across processes, so no row lock on the
// player is needed. An exception before the commit undoes the run, best and total together.
RecordedRun SqliteScoreStore::RecordRun(const std::string& runHash, const std::string& playerId, int level,
                                        int64_t score) {
    std::lock_guard lock(_mutex);
    Transaction transaction(_db);
    RecordedRun out;
    Run(_db, schema::kAddRun, {runHash, playerId, static_cast<int64_t>(level), score});
    // Must directly follow the insert, before another write changes the count. Zero means the hash
    // was already there.
    if (sqlite3_changes(_db) == 0) {
        out.duplicate = true;
        Statement owner(_db, schema::kRunOwner, {runHash});
        if (owner.Step()) out.owner = owner.Text(0);
    } else {
        Run(_db, schema::kKeepBest, {playerId, static_cast<int64_t>(level), score});
        Run(_db, schema::kKeepTotal, {playerId});
    }
    // Read for duplicates too, and always for the submitting player, who may not be the run's
    // owner; with no best on the level it stays 0.
    Statement best(_db, schema::kBest, {playerId, static_cast<int64_t>(level)});
    if (best.Step()) out.best = best.Int(0);
    transaction.Commit();
    return out;
}

Standing SqliteScoreStore::StandingOf(const std::string& playerId, int neighbours) {
    std::lock_guard lock(_mutex);
    Standing out;
    // Left unfinished on its row, this statement keeps SQLite's read transaction open, so the rank
    // and neighbour queries below see the same snapshot.
    Statement mine(_db, schema::kMine, {playerId});
    // No totals row means no recorded run: the player stays unranked, with a name if the id is
    // known.
    if (!mine.Step()) {
        Statement name(_db, schema::kNameOf, {playerId});
        if (name.Step()) out.name = name.Text(0);
        return out;
    }
    out.ranked = true;
    out.total = mine.Int(0);
    out.name = mine.Text(1);
    Statement rank(_db, schema::kRankOf, {out.total});
    rank.Step();
    out.rank = rank.Int(0);
    out.above = Neighbours(_db, schema::kAbove, out.total, playerId, neighbours);
    out.below = Neighbours(_db, schema::kBelow, out.total, playerId, neighbours);
    return out;
}

}  // namespace server

namespace server {

std::optional<std::string> SqliteScoreStore::RunOwner(const std::string& runHash) {
    std::lock_guard lock(_mutex);
    Statement owner(_db, schema::kRunOwner, {runHash});
    if (!owner.Step()) return std::nullopt;
    return owner.Text(0);
}

}  // namespace server
