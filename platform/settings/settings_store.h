// The persistent settings store: integer values by string key in one SQLite table.
//
// Reads are served from a mirror of the table loaded when the store opens, so a per-frame read
// costs a map lookup, not a query. Every write updates the mirror and is committed to the file
// before it returns, so a process killed right after loses nothing. Writes made inside a group
// (BeginGroup .. EndGroup) reach the file together in one transaction: a kill leaves all of them
// or none. A write the file refuses for now (another process holds its lock, the disk is full) is
// kept pending and retried by RetryPendingWrites, never dropped; a file found damaged is moved
// aside and a fresh one takes the session's values.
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
    // The path used when none is given: $REEFRUN_SETTINGS, else $XDG_DATA_HOME/reefrun/settings.db,
    // else ~/.local/share/reefrun/settings.db. Empty when there is no home to put it in.
    static std::string DefaultPath();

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
    bool HasPendingWrites() const override { return _clearAll || !_dirty.empty(); }

    // The location asked for, and whether values reach it (false when in memory).
    const std::string& Path() const override { return _path; }
    bool IsPersistent() const override { return _persistent; }

  private:
    enum class OpenResult { Ok, Damaged, CannotWrite };

    OpenResult OpenFile(const std::string& file, std::string& reason);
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
};

}  // namespace engine
