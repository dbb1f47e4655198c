/*
 * Mirrors the manager's levelScore into a label by polling it and comparing with the value written
 * last, primed in Start.
 */
#include "ui/score_counter.h"

#include "ui/number_text.h"

void ScoreCounter::Start() {
    _shown = menus->levelScore;
    ui_text::WriteNumber(text->text, "", _shown);
}

void ScoreCounter::LateUpdate() {
    const int32_t score = menus->levelScore;
    if (score == _shown) return;
    if (popups && score > _shown) popups->Pop(score - _shown);
    _shown = score;
    ui_text::WriteNumber(text->text, "", score);
}
