/*
 * Passes the settings of the pick-up's data asset to the hub's listeners and then schedules the
 * removal of its own object, ignoring colliders that lack the "Player" tag.
 */
#include "fish/modifier_controller.h"

#include "kit/fish_events/events_manager.h"
#include "platform/core/objects.h"
#include "platform/physics/collider.h"

namespace {

// The pick-up lingers briefly after its contact.
constexpr float kRemoveDelaySeconds = 0.1f;

}  // namespace

void ModifierController::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    const ModifierSetup& setup = modifier->modifierSetup;
    EventsManager::OnModifierTriggered().Inovoke(setup.modifierType, setup.modifiedTime, setup.modifiedValue);
    engine::Destroy(gameObject(), kRemoveDelaySeconds);
}
