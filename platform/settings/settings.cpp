#include "platform/settings/settings.h"

#include <memory>

#include "platform/core/engine.h"

namespace engine {
namespace {

std::unique_ptr<SettingsStore>& Current() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

std::unique_ptr<SettingsStore> Create(const std::string& path) {
    // Writes refused for now wait in the store; every frame gives them another try.
    Engine::SetHook(EnginePhase::Input, "settings-retry", [] {
        if (Current() && Current()->HasPendingWrites()) Current()->RetryPendingWrites();
    });
    return std::make_unique<SettingsStore>(path);
}

}  // namespace

void Settings::Open(const std::string& path) {
    Current().reset();  // close the old file before a new one may open at the same place
    Current() = Create(path);
}

void Settings::Close() {
    Current().reset();
}

SettingsStore& Settings::Store() {
    if (!Current()) Current() = Create(SettingsStore::DefaultPath());
    return *Current();
}

}  // namespace engine
