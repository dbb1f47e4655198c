// What the game's settings rest on: integer values by string key, read with a default, written at
// once. The desktop keeps them in SQLite (SettingsStore); other platforms bring their own backend.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SettingsBackend {
  public:
    virtual ~SettingsBackend() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Visits every stored value in key order (byte order of the keys); a replay hashes them. A
    // backend that cannot list its values visits none.
    virtual void ForEachValue(const std::function<void(std::string_view key, int value)>& /*visit*/) const {}

    // Writes between BeginGroup and EndGroup reach storage together or not at all; groups nest.
    virtual void BeginGroup() = 0;
    virtual void EndGroup() = 0;
    // Writes that storage refused for now wait; a retry is tried every frame. True when none waits.
    virtual bool RetryPendingWrites() = 0;
    virtual bool HasPendingWrites() const = 0;

    // Where the values are kept, and whether they outlive the process (false when in memory).
    virtual const std::string& Path() const = 0;
    virtual bool IsPersistent() const = 0;
};

}  // namespace engine
