// The persistent settings store: integer values by string key in one SQLite table.
//
// Reads are served from a mirror of the table loaded when the store opens, so a per-frame read
// costs a map lookup, not a query. Every write updates the mirror and is committed to the file
// before it returns, so a process killed right after loses nothing. Writes made inside a group
// (BeginGroup .. EndGroup) reach the file together in one transaction: a kill leaves all of them
// or none. A write the file refuses for now (another process holds its lock, the disk is full) is
// kept pending and retried by RetryPendingWrites, never dropped; a file found damaged, or one
// SQLite cannot write for what it holds (a header from a newer or broken format), is moved aside
// and a fresh one takes the session's values. A file another program holds locked when the store
// opens is opened on a later retry: until then the game reads defaults and its writes wait; once
// it opens, its stored progress takes over, and the waiting writes are saved wherever the file held
// nothing else (what it did hold is kept, and the session values it replaced are named in a warning).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/settings/settings_backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore : public SettingsBackend {
  public:
    // The path used when none is given, for the application `name`: $NAME_SETTINGS (the name in
    // capitals), else $XDG_DATA_HOME/name/settings.db, else ~/.local/share/name/settings.db. Empty
    // when there is no home to put it in.
    static std::string DefaultPath(std::string_view name);

    // Opens (creating if needed) the store at `path`; ":memory:" keeps it in memory only.
    // A file that is not a database, or fails its integrity check, is kept aside and a fresh one
    // started; a location that cannot be written is reported once and the store lives in memory.
    explicit SettingsStore(std::string path);
    // Tries the pending writes once more and reports any that could not be saved.
    ~SettingsStore() override;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void ForEachValue(const std::function<void(std::string_view key, int value)>& visit) const override;

    // Groups nest; the writes of the outermost group are committed when it ends.
    void BeginGroup() override;
    void EndGroup() override;
    // Tries to commit writes that are still waiting; true when nothing is left waiting.
    bool RetryPendingWrites() override;
    bool HasPendingWrites() const override { return _openPending || _clearAll || !_dirty.empty(); }

    // The location asked for, and whether values reach it (false when in memory).
    const std::string& Path() const override { return _path; }
    bool IsPersistent() const override { return _persistent; }

  private:
    enum class OpenResult { Ok, Damaged, CannotWrite, Locked };

    OpenResult OpenFile(const std::string& file, std::string& reason, int busyWaitMs);
    OpenResult Classify(int rc, const std::string& file) const;
    // The open a lock held back, tried again; true once the file is open (or given up for memory).
    bool OpenLate(int busyWaitMs);
    void MergeWaitingWrites(std::map<std::string, int, std::less<>> session);
    OpenResult CheckAndLoad(std::string& reason);
    bool Prepare(std::string& reason);
    void Close();
    bool MoveAside(std::string& aside, std::string& reason);
    void FallBackToMemory(const std::string& reason);
    // Commits the pending writes in one transaction; on failure they stay pending.
    bool Flush();
    int CommitPending(std::string& reason);
    void RecoverFromDamage(const std::string& reason);
    void Remember(std::string_view key, int64_t stored);

    std::string _path;
    bool _persistent = false;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;

    std::map<std::string, int, std::less<>> _values;  // the mirror
    std::set<std::string, std::less<>> _dirty;        // keys whose mirror value the file lacks
    bool _clearAll = false;                           // the file's rows must all go first
    int _groupDepth = 0;
    bool _waitingReported = false;  // one warning per stretch of refused writes
    bool _openPending = false;      // the file was locked when the store opened
};

}  // namespace engine
