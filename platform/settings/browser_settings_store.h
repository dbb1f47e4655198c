// The settings store of the web build: integer values by string key, kept in the browser's
// localStorage as one JSON object under one name (the application's, "name.settings").
//
// localStorage rather than SQLite on the browser's IndexedDB file system: a localStorage write is
// synchronous, so a value is kept once SetInt returns and survives a reload or a killed tab, like a
// committed write on the desktop; the IndexedDB file system flushes asynchronously and loses what a
// tab closed before the flush had written, needs a wait before the first read, and SQLite would add
// about 370 KB to the download. One object under one name makes every write, and every group of
// writes, a single setItem: storage holds all of a group or none of it.
//
// Bad contents never stop the game: a stored text that is not a JSON object is kept aside under
// "<name>.corrupt-<time>" and the store starts from defaults; a value that is not a whole number
// reads as absent (and stays stored until written over); a number beyond 32 bits is clamped. Each
// gets a warning. A write the browser refuses (storage full or switched off) is kept and retried
// every frame, never dropped.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/settings/settings_backend.h"

namespace engine {

class BrowserSettingsStore : public SettingsBackend {
  public:
    // Text items by name: the browser's localStorage in the web build, a map in tests.
    struct TextStorage {
        std::function<std::optional<std::string>(const std::string& name)> read;
        // False when the browser refused the write.
        std::function<bool(const std::string& name, const std::string& text)> write;
    };

    // The localStorage item of the application `name`: "name.settings".
    static std::string ItemName(std::string_view name) { return std::string(name) + ".settings"; }

#ifdef __EMSCRIPTEN__
    static std::unique_ptr<BrowserSettingsStore> OpenLocalStorage(std::string_view name);
    // The page's localStorage as text items (shared with the game's other browser stores).
    static TextStorage LocalStorage();
#endif

    BrowserSettingsStore(TextStorage storage, std::string itemName);

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    void ForEachValue(const std::function<void(std::string_view key, int value)>& visit) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    void BeginGroup() override;
    void EndGroup() override;
    bool RetryPendingWrites() override;
    bool HasPendingWrites() const override {
        return _pending;
    }

    const std::string& Path() const override {
        return _path;
    }
    bool IsPersistent() const override {
        return true;
    }

  private:
    void Load();
    void Changed();
    bool Flush();

    TextStorage _storage;
    std::string _name;
    std::string _path;                                // "localStorage:<name>", for messages
    nlohmann::json _document;                         // everything stored, foreign values included
    std::map<std::string, int, std::less<>> _values;  // the whole numbers among them
    int _groupDepth = 0;
    bool _pending = false;
    bool _refusalReported = false;
};

}  // namespace engine
