#include "fish/health.h"

#include <charconv>
#include <string>

#include "platform/log/log.h"
#include "platform/ui/input.h"

engine::Ref<Health> Health::instance;

namespace {

// Shortest text that reads back as the same float ("0.48", "-0.01", "1").
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void Health::Awake() {
    instance = Self<Health>();
}

void Health::OnEnable() {
    currentHealth = maxHealth * 0.5f;
}

void Health::Update() {
    // Keyboard shortcut for trying levels on the desktop.
    if (engine::Input::GetKeyDown(engine::Key::Space)) ModifyHealth(2.0f);
}

void Health::ModifyHealth(float amount) {
    if (currentHealth >= 0.0f && currentHealth <= maxHealth) {
        // Not clamped: the value may leave the range by this one step.
        currentHealth += amount;
        engine::Log::Info("Current Health: " + FloatText(currentHealth / maxHealth));
        OnHealthPctChanged._event.Inovoke(currentHealth);
        return;
    }
    // Out of range since the last change: back onto the bound it left, amount discarded.
    currentHealth = currentHealth < maxHealth ? 0.0f : maxHealth;
}
