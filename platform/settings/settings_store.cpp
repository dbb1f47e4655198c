#include "platform/settings/settings_store.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include <unistd.h>

#include "platform/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The constructor compares the path with this text and returns early, so SQLite is not opened at
// all and the map alone holds the values.
constexpr const char* kMemory = ":memory:";
// A write waits at most this long for another process's lock before it is left pending; retries
// on later frames do not wait, and the last try at exit waits longer.
constexpr int kBusyWaitMs = 10;
constexpr int kLastTryBusyWaitMs = 1000;

// Extended result codes carry the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff
// is 11, SQLITE_CORRUPT. Without the mask such a code would be taken for a temporary failure and
// retried instead of starting recovery.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsLock(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs one statement; on failure puts SQLite's message in `reason`.
int Exec(sqlite3* db, const char* sql, std::string& reason) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // SQLite may leave the message null even on failure, so the generic text for the code stands
    // in. The text is copied here because the next call frees it.
    if (rc != SQLITE_OK) reason = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc;
}

// Steps a prepared write once and resets it; SQLITE_OK when it ran to the end.
int StepWrite(sqlite3* db, sqlite3_stmt* statement, std::string& reason) {
    int rc = sqlite3_step(statement);
    // The message is read before the reset, while it still belongs to this step. The reset is
    // needed on failure too, so that the statement can be bound and run again.
    if (rc != SQLITE_DONE) reason = sqlite3_errmsg(db);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the key's bytes must stay in
// place until the statement has been stepped. CommitPending passes strings owned by _dirty, which
// it clears only after the commit.
void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::string SettingsStore::DefaultPath(std::string_view name) {
    std::string variable;
    for (char c : name) variable += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    variable += "_SETTINGS";
    if (const char* env = std::getenv(variable.c_str()); env && *env) return env;
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return (fs::path(xdg) / name / "settings.db").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / name / "settings.db").string();
    return {};
}

SettingsStore::SettingsStore(std::string path) : _path(std::move(path)) {
    if (_path == kMemory) return;
    std::string reason = "no user data directory to keep them in (HOME is not set)";
    OpenResult result = _path.empty() ? OpenResult::CannotWrite : OpenFile(_path, reason, kBusyWaitMs);
    if (result == OpenResult::Damaged) {
        std::string aside;
        auto readable = std::move(_values);  // what a file that could be read but not written held
        result = OpenResult::CannotWrite;
        if (MoveAside(aside, reason)) {
            Log::Warning("Settings file " + _path + " is damaged or not a settings database (" + reason +
                         "); kept it as " + aside +
                         (readable.empty() ? " and starting from defaults"
                                           : " and carrying its values into a fresh file"));
            result = OpenFile(_path, reason, kBusyWaitMs);
        }
        if (result == OpenResult::Ok && !readable.empty()) {
            _persistent = true;
            for (auto& [key, value] : readable) {
                _dirty.insert(key);
                _values.insert_or_assign(key, value);
            }
            Flush();
            return;
        }
    }
    if (result == OpenResult::Locked) {
        // Not waited for: the game starts, reading defaults, and every frame tries again.
        _persistent = true;
        _openPending = true;
        Log::Warning("Settings file " + _path + " is locked by another program (" + reason +
                     "); opening it is retried every frame, and until it opens the game starts from "
                     "defaults and its changes wait");
        return;
    }
    if (result == OpenResult::Ok) {
        _persistent = true;
        return;
    }
    FallBackToMemory(_path.empty() ? reason : "cannot write " + _path + " (" + reason + ")");
}

SettingsStore::~SettingsStore() {
    if (_openPending) OpenLate(kLastTryBusyWaitMs);
    if (_persistent && HasPendingWrites()) {
        if (_db) sqlite3_busy_timeout(_db, kLastTryBusyWaitMs);
        _groupDepth = 0;
        if (!Flush()) {
            std::string lost;
            if (_clearAll) lost = "the removal of every key";
            for (const std::string& key : _dirty) {
                if (!lost.empty()) lost += ", ";
                auto it = _values.find(key);
                lost += "\"" + key + "\"" +
                        (it == _values.end() ? " (removed)" : " = " + std::to_string(it->second));
            }
            if (_openPending && lost.empty())
                Log::Error("Settings: " + _path +
                           " stayed locked by another program; nothing was saved to it");
            else
                Log::Error("Settings: could not save to " + _path + " before closing; not saved: " + lost);
        }
    }
    Close();
}

void SettingsStore::FallBackToMemory(const std::string& reason) {
    Close();
    _persistent = false;
    _openPending = false;
    _dirty.clear();
    _clearAll = false;
    Log::Error("Settings: " + reason +
               "; progress will not be kept, settings live in memory for this session");
}

// What a failed step of opening or writing means. A lock passes; damage, and a file that SQLite
// refuses to write for what is in it (a header from a newer or broken format: "unsupported file
// format", or a write version that makes it read-only) while the file itself may be written, are
// the file's fault and it goes aside; anything else is the place's (permissions, a full disk).
SettingsStore::OpenResult SettingsStore::Classify(int rc, const std::string& file) const {
    const int primary = rc & 0xff;
    if (IsLock(rc)) return OpenResult::Locked;
    if (IsDamage(rc)) return OpenResult::Damaged;
    if ((primary == SQLITE_ERROR || primary == SQLITE_READONLY) && ::access(file.c_str(), W_OK) == 0)
        return OpenResult::Damaged;
    return OpenResult::CannotWrite;
}

SettingsStore::OpenResult SettingsStore::OpenFile(const std::string& file, std::string& reason,
                                                  int busyWaitMs) {
    fs::path folder = fs::path(file).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            reason = "cannot create folder " + folder.string() + ": " + ec.message();
            return OpenResult::CannotWrite;
        }
    }
    int rc = sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        Close();
        return OpenResult::CannotWrite;
    }
    if (sqlite3_db_readonly(_db, "main") == 1) {
        reason = "the file is read-only";
        Close();
        return OpenResult::CannotWrite;
    }
    sqlite3_busy_timeout(_db, busyWaitMs);
    // WAL with synchronous=NORMAL: each commit is in the OS before the write returns, so killing
    // the process loses nothing, at a fraction of the cost of a full sync per write.
    rc = Exec(_db, "PRAGMA journal_mode=WAL", reason);
    if (rc == SQLITE_OK) rc = Exec(_db, "PRAGMA synchronous=NORMAL", reason);
    if (rc == SQLITE_OK)
        rc = Exec(
            _db,
            "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
            reason);
    if (rc == SQLITE_OK && !Prepare(reason)) rc = SQLITE_NOTADB;  // a table of some other shape
    if (rc == SQLITE_OK) {
        OpenResult loaded = CheckAndLoad(reason);
        // Only now has SQLite read the header: a write version it does not know leaves the file
        // read-only. Its values were read, and stay in the mirror for a fresh file to take.
        if (loaded == OpenResult::Ok && sqlite3_db_readonly(_db, "main") == 1) {
            reason = "its header does not allow writing (a newer or damaged format)";
            loaded = Classify(SQLITE_READONLY, file);
        } else if (loaded != OpenResult::Ok) {
            _values.clear();
        }
        if (loaded == OpenResult::Ok) {
            sqlite3_busy_timeout(_db, kBusyWaitMs);
            return loaded;
        }
        Close();
        return loaded;
    }
    Close();
    return Classify(rc, file);
}

// The file is small, so a full quick check at every start costs little; it finds damaged pages
// that opening alone does not touch. Then every row is read into the mirror.
SettingsStore::OpenResult SettingsStore::CheckAndLoad(std::string& reason) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    bool ok = rc == SQLITE_ROW &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    if (!ok)
        reason = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                                  : sqlite3_errmsg(_db);
    sqlite3_finalize(check);
    if (!ok) return rc == SQLITE_ROW ? OpenResult::Damaged : Classify(rc, _path);

    _values.clear();
    sqlite3_stmt* rows = nullptr;
    rc = sqlite3_prepare_v2(_db, "SELECT key, value FROM settings", -1, &rows, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        std::string_view name(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
        if (sqlite3_column_type(rows, 1) == SQLITE_INTEGER)
            Remember(name, sqlite3_column_int64(rows, 1));
        else
            Log::Warning("Settings: \"" + std::string(name) + "\" in " + _path +
                         " is not a whole number; it reads as absent");
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) reason = sqlite3_errmsg(_db);
    sqlite3_finalize(rows);
    if (rc == SQLITE_DONE) return OpenResult::Ok;
    _values.clear();
    return Classify(rc, _path);
}

// Values are 32-bit; a larger stored number (written by hand or by another program) is clamped.
void SettingsStore::Remember(std::string_view key, int64_t stored) {
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    int64_t value = stored < lo ? lo : (stored > hi ? hi : stored);
    if (value != stored)
        Log::Warning("Settings: \"" + std::string(key) + "\" holds " + std::to_string(stored) +
                     ", beyond the 32-bit range; it reads as " + std::to_string(value));
    _values.insert_or_assign(std::string(key), static_cast<int>(value));
}

// Statements prepared before a failure stay in their members, and the caller's Close finalizes
// them. The insert turns into an update when the key exists, so CommitPending needs no query to
// tell new keys from old.
bool SettingsStore::Prepare(std::string& reason) {
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&_set,
         "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
         "excluded.value"},
        {&_delete, "DELETE FROM settings WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM settings"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) !=
            SQLITE_OK) {
            reason = sqlite3_errmsg(_db);
            return false;
        }
    }
    return true;
}

// Statements go first, because sqlite3_close refuses a connection that still has some. Null
// pointers are accepted by both calls, and clearing the members makes a second Close harmless.
void SettingsStore::Close() {
    for (sqlite3_stmt** s : {&_set, &_delete, &_deleteAll}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close(_db);
    _db = nullptr;
}

// Renames the broken file (and any journal files beside it, so they cannot be replayed into the
// fresh database) to "<path>.corrupt-<timestamp>".
bool SettingsStore::MoveAside(std::string& aside, std::string& reason) {
    std::error_code ec;
    aside = _path + ".corrupt-" + Timestamp();
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = _path + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from = _path + suffix;
        // Only the journal files may be missing; a missing main file makes the rename fail. They
        // get the same suffixes after the new name, so they still match the database they belong
        // to.
        if (*suffix && !fs::exists(from, ec)) continue;
        fs::rename(from, aside + suffix, ec);
        if (ec) {
            reason = "damaged, and it cannot be moved aside to " + aside + suffix + ": " + ec.message();
            return false;
        }
    }
    return true;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void SettingsStore::SetInt(std::string_view key, int value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), value);
    else
        it->second = value;
    // Only the key is recorded. The value is looked up at commit time, so setting one key three
    // times in a group costs one statement with the last value.
    if (_persistent) _dirty.emplace(key);
    Flush();
}

// The key is marked even when the map lacks it, because the file may hold a row under it that was
// skipped on loading as not a whole number.
void SettingsStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
    if (_persistent) _dirty.emplace(key);
    Flush();
}

// The map sorts its keys by bytes, which gives the order the interface promises. The visitor must
// not delete keys, as that could invalidate the running iteration.
void SettingsStore::ForEachValue(const std::function<void(std::string_view key, int value)>& visit) const {
    for (const auto& [key, value] : _values) visit(key, value);
}

// Earlier marks are dropped because the full delete covers them. Later writes in the same group
// are marked again: a=1, DeleteAll, b=2 commits as one delete of all rows followed by the insert
// of b.
void SettingsStore::DeleteAll() {
    _values.clear();
    _dirty.clear();
    _clearAll = _persistent;
    Flush();
}

void SettingsStore::BeginGroup() {
    ++_groupDepth;
}

void SettingsStore::EndGroup() {
    if (_groupDepth > 0 && --_groupDepth == 0) Flush();
}

// The store opened while another program held the file's lock. Tried without waiting on every
// frame (longer at exit); the session's values are kept through it, whatever the outcome.
bool SettingsStore::OpenLate(int busyWaitMs) {
    auto session = std::move(_values);
    std::string reason;
    OpenResult result = OpenFile(_path, reason, busyWaitMs);
    if (result == OpenResult::Locked) {
        _values = std::move(session);
        return false;
    }
    _openPending = false;
    if (result == OpenResult::Damaged) {
        std::string aside;
        result = OpenResult::CannotWrite;
        if (MoveAside(aside, reason)) {
            Log::Warning("Settings file " + _path + " is damaged or not a settings database (" + reason +
                         "); kept it as " + aside + " and saving this session's values to a fresh file");
            result = OpenFile(_path, reason, busyWaitMs);
        }
    }
    if (result != OpenResult::Ok) {
        _values = std::move(session);
        FallBackToMemory("cannot write " + _path + " (" + reason + ")");
        return true;
    }
    MergeWaitingWrites(std::move(session));
    return true;
}

// The file's values are the player's progress and take over. What the session wrote while it
// waited is saved where the file held nothing; where the file held a value of its own, that value
// stays, and each session value it replaces is named (the session started from defaults).
void SettingsStore::MergeWaitingWrites(std::map<std::string, int, std::less<>> session) {
    if (_clearAll) {
        // The session cleared everything: its values are all there is.
        _values = std::move(session);
        return;
    }
    std::string replaced;
    for (auto key = _dirty.begin(); key != _dirty.end();) {
        const auto stored = _values.find(*key);
        const auto mine = session.find(*key);
        if (stored == _values.end()) {
            if (mine != session.end()) _values.insert_or_assign(*key, mine->second);
            ++key;
            continue;
        }
        if (mine == session.end() || mine->second != stored->second)
            replaced += std::string(replaced.empty() ? "" : ", ") + "\"" + *key + "\" = " +
                        (mine == session.end() ? std::string("(removed)") : std::to_string(mine->second)) +
                        " (the file holds " + std::to_string(stored->second) + ")";
        key = _dirty.erase(key);
    }
    if (replaced.empty())
        Log::Info("Settings file " + _path + " is open now; playing on with its stored progress");
    else
        Log::Warning(
            "Settings file " + _path +
            " is open now; playing on with its stored progress, which replaces what this session set "
            "while it waited: " +
            replaced);
}

bool SettingsStore::RetryPendingWrites() {
    if (!HasPendingWrites()) return true;
    if (_openPending && !OpenLate(0)) return false;
    // A retry runs every frame while the lock is held elsewhere: it must not wait at all.
    if (_db) sqlite3_busy_timeout(_db, 0);
    const bool saved = Flush();
    if (_db) sqlite3_busy_timeout(_db, kBusyWaitMs);
    return saved;
}

bool SettingsStore::Flush() {
    if (_groupDepth > 0 || !HasPendingWrites()) return !HasPendingWrites();
    if (_openPending) return false;  // the next retry opens the file first
    std::string reason;
    int rc = CommitPending(reason);
    if (Classify(rc, _path) == OpenResult::Damaged) {
        RecoverFromDamage(reason);
        if (!_persistent) return true;
        rc = CommitPending(reason);
    }
    if (rc == SQLITE_OK) {
        if (_waitingReported) Log::Info("Settings: the waiting changes are saved in " + _path);
        _waitingReported = false;
        return true;
    }
    if (!_waitingReported)
        Log::Warning("Settings: cannot save to " + _path + " for now (" + reason +
                     "); the changes are kept and saving is retried every frame");
    _waitingReported = true;
    return false;
}

// One transaction for everything pending: the file gets all of it or, on any failure, none.
int SettingsStore::CommitPending(std::string& reason) {
    int rc = Exec(_db, "BEGIN IMMEDIATE", reason);
    if (rc == SQLITE_OK && _clearAll) rc = StepWrite(_db, _deleteAll, reason);
    for (auto key = _dirty.begin(); rc == SQLITE_OK && key != _dirty.end(); ++key) {
        auto value = _values.find(*key);
        sqlite3_stmt* statement = value == _values.end() ? _delete : _set;
        BindKey(statement, *key);
        // Only the insert has a second parameter; the delete takes the key alone.
        if (value != _values.end()) sqlite3_bind_int(statement, 2, value->second);
        rc = StepWrite(_db, statement, reason);
    }
    if (rc == SQLITE_OK) rc = Exec(_db, "COMMIT", reason);
    if (rc != SQLITE_OK) {
        std::string ignored;
        // SQLite ends the transaction by itself on some errors, and a failed BEGIN never started
        // one; autocommit is on in both cases and a ROLLBACK would fail. Its message goes to a
        // separate string so the first reason survives.
        if (!sqlite3_get_autocommit(_db)) Exec(_db, "ROLLBACK", ignored);
        return rc;
    }
    _dirty.clear();
    _clearAll = false;
    return SQLITE_OK;
}

// Damage found while the game runs: the broken file goes aside (never deleted) and a fresh file
// receives every value of this session, which the mirror still holds.
void SettingsStore::RecoverFromDamage(const std::string& reason) {
    Close();
    std::string aside, why = reason;
    OpenResult result = OpenResult::CannotWrite;
    if (MoveAside(aside, why)) {
        Log::Warning("Settings file " + _path + " is damaged (" + reason + "); kept it as " + aside +
                     " and saving this session's values to a fresh file");
        auto values = std::move(_values);
        result = OpenFile(_path, why, kBusyWaitMs);
        _values = std::move(values);
    }
    if (result != OpenResult::Ok) {
        FallBackToMemory("cannot write " + _path + " (" + why + ")");
        return;
    }
    _clearAll = false;
    _dirty.clear();
    for (const auto& [key, value] : _values) _dirty.insert(key);
}

}  // namespace engine
