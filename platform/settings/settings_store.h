// The persistent settings store: integer values by string key in one SQLite table.
// Every write is committed before it returns, so a process killed right after loses nothing.
#pragma once

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
  public:
    // The path used when none is given: $REEFRUN_SETTINGS, else $XDG_DATA_HOME/reefrun/settings.db,
    // else ~/.local/share/reefrun/settings.db. Empty when there is no home to put it in.
    static std::string DefaultPath();

    // Opens (creating if needed) the store at `path`; ":memory:" keeps it in memory only.
    // A file that is not a database is kept aside and a fresh one started; a location that
    // cannot be written is reported once and the store lives in memory instead.
    explicit SettingsStore(std::string path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The location asked for, and whether values reach it (false when in memory).
    const std::string& Path() const { return _path; }
    bool IsPersistent() const { return _persistent; }

  private:
    enum class OpenResult { Ok, NotADatabase, CannotWrite };

    OpenResult OpenFile(const std::string& file, std::string& reason);
    void OpenInMemory();
    bool Prepare(std::string& reason);
    void Close();
    bool MoveAside(std::string& aside, std::string& reason);
    void ReportFailure(std::string_view what) const;

    std::string _path;
    bool _persistent = false;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
};

}  // namespace engine
