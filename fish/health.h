// The player fish's health for one run. It starts at half the maximum whenever the component is
// enabled, drains while the player racer moves and grows when the fish scores. Every applied change
// is announced with the new value (in health units, not a fraction). Health may overshoot a bound by
// one step; the next change puts it back on the bound instead of applying its amount.
#pragma once

#include "game/hub/health_sink.h"
#include "kit/fish_events/evt.h"

class Health : public HealthSink {
  public:
    using Listener = Evt<float>::Listener;

    // Listeners can be added and removed from outside; only Health raises the notification. It
    // starts with one listener that does nothing, so raising it with no subscriber is safe.
    class HealthChanged {
      public:
        HealthChanged& operator+=(const Listener& listener) {
            _event.AddListener(listener);
            return *this;
        }
        HealthChanged& operator-=(const Listener& listener) {
            _event.RemoveListener(listener);
            return *this;
        }

      private:
        friend class Health;
        Evt<float> _event;
    };

    // The health component created last; never cleared.
    static engine::Ref<Health> instance;

    float maxHealth = 100.0f;
    float currentHealth = 0.0f;
    // Raised with the new currentHealth on every applied change.
    HealthChanged OnHealthPctChanged;

    // Adds amount while health is inside 0..maxHealth; otherwise puts health back on the bound it
    // left and discards amount.
    void ModifyHealth(float amount) override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
