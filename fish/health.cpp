#include "fish/health.h"

#include <string_view>

#include "platform/log/log.h"
#include "platform/text/shortest_float.h"
#include "platform/ui/input.h"

engine::Ref<Health> Health::instance;

namespace {

constexpr std::string_view kHealthLine = "Current Health: ";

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
        // Built on the stack (the racer's drain logs it twice a second), with the shortest text that
        // reads back as the same float ("0.48", "-0.01", "1").
        char line[64];
        kHealthLine.copy(line, kHealthLine.size());
        const float share = currentHealth / maxHealth;
        const char* end = engine::WriteShortest(line + kHealthLine.size(), line + sizeof(line), share);
        engine::Log::Info(std::string_view(line, static_cast<size_t>(end - line)));
        OnHealthPctChanged._event.Inovoke(currentHealth);
        return;
    }
    // Out of range since the last change: back onto the bound it left, amount discarded.
    currentHealth = currentHealth < maxHealth ? 0.0f : maxHealth;
}
