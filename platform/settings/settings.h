// The process-wide settings store that game code reads and writes (player progress).
// It opens at the application's SettingsStore::DefaultPath on first use unless Open chose another
// place (in the web build: the page's localStorage, whatever the path).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/settings/settings_backend.h"

namespace engine {

class Settings {
  public:
    // Opens the store at `path` (the executable's --settings option, or ":memory:"), closing
    // whichever was open. Writes the file refused for now are retried at the start of each frame.
    static void Open(const std::string& path);
    // Puts a platform's own backend in place of the SQLite file, closing whichever was open.
    static void Use(std::unique_ptr<SettingsBackend> backend);
    // Closes the store (a last try for writes still waiting); the next use opens the default
    // location again.
    static void Close();
    static SettingsBackend& Store();

    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }

    // Values that belong together (a balance and what it paid for) are written inside one
    // Group: the file gets all of them or none, whenever the process stops.
    class Group {
      public:
        Group() : _store(Store()) { _store.BeginGroup(); }
        ~Group() { _store.EndGroup(); }
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

      private:
        SettingsBackend& _store;
    };
};

}  // namespace engine
