#include "platform/settings/settings.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#ifdef __EMSCRIPTEN__
#include "platform/settings/browser_settings_store.h"
#else
#include "platform/settings/settings_store.h"
#endif

namespace engine {
namespace {

std::unique_ptr<SettingsBackend>& Current() {
    static std::unique_ptr<SettingsBackend> store;
    return store;
}

std::unique_ptr<SettingsBackend> WithRetries(std::unique_ptr<SettingsBackend> backend) {
    // Writes refused for now wait in the store; every frame gives them another try.
    Engine::SetHook(EngineHook::SettingsRetry, [] {
        if (Current() && Current()->HasPendingWrites()) Current()->RetryPendingWrites();
    });
    return backend;
}

// The platform's own store: the SQLite file on the desktop; in a browser the page's localStorage,
// where a path names nothing (the web build carries no SQLite), except ":memory:", a store that
// keeps nothing, as on the desktop (a replay must never write the player's progress).
std::unique_ptr<SettingsBackend> Create(const std::string& path) {
#ifdef __EMSCRIPTEN__
    if (path == ":memory:") {
        auto items = std::make_shared<std::map<std::string, std::string>>();
        BrowserSettingsStore::TextStorage memory{
            [items](const std::string& name) -> std::optional<std::string> {
                auto it = items->find(name);
                return it == items->end() ? std::nullopt : std::optional<std::string>(it->second);
            },
            [items](const std::string& name, const std::string& text) {
                (*items)[name] = text;
                return true;
            }};
        return WithRetries(std::make_unique<BrowserSettingsStore>(std::move(memory), "settings"));
    }
    return WithRetries(BrowserSettingsStore::OpenLocalStorage(Application::name()));
#else
    return WithRetries(std::make_unique<SettingsStore>(path));
#endif
}

// A process that names no application keeps its settings in memory.
std::string DefaultPath() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    if (Application::name().empty()) return ":memory:";
    return SettingsStore::DefaultPath(Application::name());
#endif
}

}  // namespace

void Settings::Open(const std::string& path) {
    Current().reset();  // close the old file before a new one may open at the same place
    Current() = Create(path);
}

void Settings::Use(std::unique_ptr<SettingsBackend> backend) {
    Current().reset();
    Current() = WithRetries(std::move(backend));
}

void Settings::Close() {
    Current().reset();
}

SettingsBackend& Settings::Store() {
    if (!Current()) Current() = Create(DefaultPath());
    return *Current();
}

}  // namespace engine
