/*
 * Watches for the first reason a run is lost and turns it into texts, a flash, a buzz and sound.
 * Each Update goes through three stages: react once when Reason() stops giving None, play a
 * postponed loss sound if one is due, then fade the flash. The player, fall watch, sounds and lose
 * panel may be unset, but flash, reason and hint must be assigned.
 */
#include "scenes/loss_feedback.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/vibration/vibration.h"

namespace scenes {

const char* LossFeedback::ReasonText(LossReason why) {
    switch (why) {
        case LossReason::LargerFish:
            return "Too big to eat!";
        case LossReason::DegradeFirstForm:
            return "Shrunk away!";
        case LossReason::NoHealth:
            return "Out of health";
        case LossReason::Fell:
            return "You fell!";
        case LossReason::None:
            break;
    }
    // Reached for None and for a value without a case, so the caller gets a text either way.
    return "The reef got you!";
}

const char* LossFeedback::HintText(LossReason why) {
    switch (why) {
        case LossReason::LargerFish:
            return "That fish was bigger than you. Eat your size or smaller.";
        case LossReason::DegradeFirstForm:
            return "A red gate takes you down a form, and you had none left.";
        case LossReason::NoHealth:
            return "Health drains as you swim: eat fish to top it up.";
        case LossReason::Fell:
            return "Cross every gap on a connector.";
        case LossReason::None:
            break;
    }
    return "Give it another go!";
}

void LossFeedback::Start() {
    flash->SetEnabled(false);
}

LossReason LossFeedback::Reason() const {
    // The fish's own reason wins: if it died and also fell, the texts name the death.
    const LossReason own = player ? player->lossReason() : LossReason::None;
    if (own != LossReason::None) return own;
    return fallWatch && fallWatch->fell() ? LossReason::Fell : LossReason::None;
}

void LossFeedback::Update() {
    // Once _shown is set this stays None, so the block below runs a single time even though the
    // reason persists.
    const LossReason why = _shown ? LossReason::None : Reason();
    if (why != LossReason::None) {
        _shown = true;
        reason->text = ReasonText(why);
        hint->text = HintText(why);
        _flashLeft = flashSeconds;
        flash->SetEnabled(true);
        engine::Vibration::Vibrate(kLossBuzzMilliseconds);
        // With no fall sound set, a fall takes the other branch and plays the loss sound at once.
        if (why == LossReason::Fell && fallSound) {
            fallSound->Play();
            _lossSoundDue = true;
        } else if (lossSound) {
            lossSound->Play();
        }
    }
    // With no lose panel set, the postponed sound plays in the same frame as the fall sound.
    if (_lossSoundDue && (!losePanel || losePanel->activeInHierarchy())) {
        _lossSoundDue = false;
        if (lossSound) lossSound->Play();
    }
    if (!flash->enabled()) return;
    // Unscaled: the flash fades even if the game is paused at that moment.
    _flashLeft -= engine::Time::unscaledDeltaTime();
    // Must come before the square below, which would turn a negative time into a growing alpha.
    if (_flashLeft <= 0.0f) {
        flash->SetEnabled(false);
        return;
    }
    // Squaring makes the fade fast at first and slow at the end: halfway through, the default
    // alpha is 0.6 * 0.5 * 0.5 = 0.15.
    const float t = _flashLeft / flashSeconds;
    flash->color.a = flashAlpha * t * t;
}

}  // namespace scenes
