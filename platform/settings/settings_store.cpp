#include "platform/settings/settings_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMemory = ":memory:";

bool IsNotADatabase(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs one statement; on failure puts SQLite's message in `reason`.
int Exec(sqlite3* db, const char* sql, std::string& reason) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) reason = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc;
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

std::string SettingsStore::DefaultPath() {
    if (const char* env = std::getenv("REEFRUN_SETTINGS"); env && *env) return env;
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return (fs::path(xdg) / "reefrun" / "settings.db").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "reefrun" / "settings.db").string();
    return {};
}

SettingsStore::SettingsStore(std::string path) : _path(std::move(path)) {
    if (_path == kMemory) {
        OpenInMemory();
        return;
    }
    std::string reason = "no user data directory to keep them in (HOME is not set)";
    OpenResult result = _path.empty() ? OpenResult::CannotWrite : OpenFile(_path, reason);
    if (result == OpenResult::NotADatabase) {
        std::string aside;
        result = OpenResult::CannotWrite;
        if (MoveAside(aside, reason)) {
            Log::Warning("Settings file " + _path + " is not a valid database; kept it as " + aside +
                         " and starting from defaults");
            result = OpenFile(_path, reason);
        }
    }
    if (result == OpenResult::Ok) {
        _persistent = true;
        return;
    }
    std::string what = _path.empty() ? reason : "cannot write " + _path + " (" + reason + ")";
    Log::Error("Settings: " + what + "; progress will not be kept, settings live in memory for this session");
    OpenInMemory();
}

SettingsStore::~SettingsStore() {
    Close();
}

SettingsStore::OpenResult SettingsStore::OpenFile(const std::string& file, std::string& reason) {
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
    sqlite3_busy_timeout(_db, 2000);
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
    if (rc == SQLITE_OK) return OpenResult::Ok;
    Close();
    return IsNotADatabase(rc) ? OpenResult::NotADatabase : OpenResult::CannotWrite;
}

void SettingsStore::OpenInMemory() {
    _persistent = false;
    std::string reason;
    if (sqlite3_open(kMemory, &_db) != SQLITE_OK ||
        Exec(_db, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)", reason) !=
            SQLITE_OK ||
        !Prepare(reason)) {
        Log::Error("Settings: cannot start an in-memory store: " + reason);
        Close();
    }
}

bool SettingsStore::Prepare(std::string& reason) {
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&_get, "SELECT value FROM settings WHERE key = ?1"},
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

void SettingsStore::Close() {
    for (sqlite3_stmt** s : {&_get, &_set, &_delete, &_deleteAll}) {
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
        if (*suffix && !fs::exists(from, ec)) continue;
        fs::rename(from, aside + suffix, ec);
        if (ec) {
            reason = "not a valid database, and it cannot be moved aside to " + aside + suffix + ": " +
                     ec.message();
            return false;
        }
    }
    return true;
}

void SettingsStore::ReportFailure(std::string_view what) const {
    Log::Error("Settings: " + std::string(what) + " failed in " + _path + ": " + sqlite3_errmsg(_db));
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    if (!_get) return defaultValue;
    sqlite3_bind_text(_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(_get);
    int value = rc == SQLITE_ROW ? sqlite3_column_int(_get, 0) : defaultValue;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportFailure("reading \"" + std::string(key) + "\"");
    sqlite3_reset(_get);
    return value;
}

bool SettingsStore::HasKey(std::string_view key) const {
    if (!_get) return false;
    sqlite3_bind_text(_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    bool found = sqlite3_step(_get) == SQLITE_ROW;
    sqlite3_reset(_get);
    return found;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    if (!_set) return;
    sqlite3_bind_text(_set, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(_set, 2, value);
    if (sqlite3_step(_set) != SQLITE_DONE) ReportFailure("saving \"" + std::string(key) + "\"");
    sqlite3_reset(_set);
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (!_delete) return;
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(_delete) != SQLITE_DONE) ReportFailure("deleting \"" + std::string(key) + "\"");
    sqlite3_reset(_delete);
}

void SettingsStore::DeleteAll() {
    if (!_deleteAll) return;
    if (sqlite3_step(_deleteAll) != SQLITE_DONE) ReportFailure("deleting every key");
    sqlite3_reset(_deleteAll);
}

}  // namespace engine
