// What one pick-up does: its kind, how long (also bounding the effect's repetition count) and how
// strong (used by speedUp only).
#pragma once

#include "kit/fish_events/modifier_type.h"
#include "platform/audio/audio_clip.h"

struct ModifierSetup {
    ModifierType modifierType = ModifierType::freezScreen;
    // Seconds; expected to be 0 or more.
    float modifiedTime = 0.0f;
    // speedUp: velocity change per repetition, world units per second.
    float modifiedValue = 0.0f;
    engine::AudioClipRef audioClip;
};
