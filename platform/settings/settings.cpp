#include "platform/settings/settings.h"

#include <memory>

namespace engine {
namespace {

std::unique_ptr<SettingsStore>& Current() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

void Settings::Open(const std::string& path) {
    Current().reset();  // close the old file before a new one may open at the same place
    Current() = std::make_unique<SettingsStore>(path);
}

void Settings::Close() {
    Current().reset();
}

SettingsStore& Settings::Store() {
    if (!Current()) Current() = std::make_unique<SettingsStore>(SettingsStore::DefaultPath());
    return *Current();
}

}  // namespace engine
