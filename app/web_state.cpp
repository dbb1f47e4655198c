/*
 * Builds two JSON texts from the live game on request: a picture of its present state, and the
 * recent frame times. Both are gathered afresh at each call. In the state, the parts that come
 * from the menu, the score counter, the rank ladder or the player are added only when those
 * objects exist, so a reader must be ready for missing keys. A control looked up by name differs:
 * its key is present either way, with null when there is nothing to tap.
 */
#include "app/web_state.h"

#include <emscripten/heap.h>
#include <malloc.h>
#include <nlohmann/json.hpp>

#include "client/web_client.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/settings/settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "racers/kx_player_controller.h"
#include "ui/number_text.h"
#include "ui/rank_animation_controller.h"
#include "ui/score_counter.h"
#include "ui/ui_manager.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Ref;

bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

// Where a control is on the page, when it shows.
nlohmann::json PagePosition(const Ref<GameObject>& object) {
    // A missing object, a hidden one and one without a RectTransform all give null, so a reader
    // cannot tell them apart.
    if (!object || !object->activeInHierarchy()) return nullptr;
    auto rect = object->GetComponent<engine::RectTransform>();
    if (!rect) return nullptr;
    // Converted from the game's screen coordinates to the page's, so a test can tap at the result
    // as it is.
    const engine::Vec2 page = engine::WebClient::ScreenToPage(rect->ScreenCenter());
    return {{"x", page.x}, {"y", page.y}};
}

}  // namespace

std::string WebStateJson() {
    nlohmann::json state;
    state["scene"] = engine::SceneManager::GetActiveScene().buildIndex();
    state["frame"] = engine::Time::frameCount();
    state["timeScale"] = engine::Time::timeScale();
    state["quit"] = engine::Application::quitRequested();
    state["touchEvents"] = engine::WebClient::TouchEvents();
    state["framesDrawn"] = engine::WebClient::FramesPresented();
    // The module's memory (it only grows: its high-water mark) and the part of it in use.
    state["heapBytes"] = emscripten_get_heap_size();
    // uordblks counts the bytes malloc has handed out and not had back, so unlike heapBytes it can
    // fall.
    state["heapInUseBytes"] = mallinfo().uordblks;
    // The default of -1 lets a reader tell a key that was never stored from a stored 0.
    state["settings"] = {
        {"currentLvl", engine::Settings::GetInt("currentLvl", -1)},
        {"currentLvlNo", engine::Settings::GetInt("currentLvlNo", -1)},
        {"totalDiamond", engine::Settings::GetInt("totalDiamond", -1)},
    };
    // Without a UIManager these keys are left out, which is not the same as false or 0.
    if (const auto& menu = UIManager::instance) {
        state["title"] = Shown(menu->upgradesHolder);
        state["playing"] = menu->play;
        state["won"] = menu->winner;
        state["winPanel"] = Shown(menu->Win);
        state["losePanel"] = Shown(menu->Lose);
        state["balance"] = menu->TotalDiamondValue;
        state["score"] = menu->levelScore;
    }
    // Numbers as drawn, for a test to hold against the desktop's texts of the same numbers: the
    // balance, the HUD's score and the rank ladder's count, and a few fixed numbers written the way
    // the ladder writes its count.
    nlohmann::json& texts = state["texts"] = nlohmann::json::object();
    if (UIManager::instance && UIManager::instance->TotalDiamondTxt)
        texts["balance"] = UIManager::instance->TotalDiamondTxt->text;
    if (auto counter = engine::FindObjectOfType<ScoreCounter>(); counter && counter->text)
        texts["score"] = counter->text->text;
    // The count is looked up by the transform of the player's row, so that row has to exist first.
    if (auto ladder = engine::FindObjectOfType<RankAnimationController>(); ladder && ladder->PlayerRow())
        texts["rank"] = ladder->RankText(ladder->PlayerRow()->transform()).text;
    // A reference into `texts`, itself a reference into `state`, so what is pushed here lands in
    // the final document with no copying back.
    nlohmann::json& fixed = texts["fixed"] = nlohmann::json::array();
    // 33555512 lies above 2^25, where neighbouring floats are 4 apart, and is a multiple of 4, so
    // a float holds it exactly. 0.1, 0.0001 and -0.48 have no exact float and show how rounding is
    // written.
    for (float value : {9970.0f, 10000.0f, 100000.0f, 33555512.0f, 0.1f, 1.5f, 0.0001f, -0.48f})
        fixed.push_back(ui_text::FloatText(value));
    // Page positions of the controls a test taps (null while hidden).
    nlohmann::json& controls = state["controls"] = nlohmann::json::object();
    for (const char* name : {"PlayButton", "PauseButton", "ResumeButton", "QuitButton"})
        controls[name] = PagePosition(engine::FindGameObject(name));
    // Reached through the manager's own field instead of by name, so this key is missing, not
    // null, when there is no manager or button.
    if (UIManager::instance && UIManager::instance->upgradePowerBtn)
        controls["PowerUpgrade"] = PagePosition(UIManager::instance->upgradePowerBtn->gameObject().SelfRef());
    // The position is read from _MovingObj, so a controller that has none yet adds no player key.
    if (auto player = engine::FindObjectOfType<KxPlayerController>(); player && player->_MovingObj) {
        const engine::Vec3 p = player->_MovingObj->position();
        state["player"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
    }
    // With its default arguments dump writes one compact line and throws on a string that is not
    // valid UTF-8, so the texts gathered above must be UTF-8.
    return state.dump();
}

std::string WebFrameTimesJson() {
    // Taken once, so the count and the four series read below belong to the same snapshot.
    const engine::WebClient::FrameTimes times = engine::WebClient::RecentFrameTimes();
    nlohmann::json work = nlohmann::json::array(), interval = nlohmann::json::array();
    nlohmann::json engine = nlohmann::json::array(), bullet = nlohmann::json::array();
    // Entry i of the four arrays belongs together, so they must grow in step. The units differ:
    // work and interval are in milliseconds, engine and bullet in microseconds, so an engine entry
    // of 1500 equals 1.5 in work. With a count of 0 all four stay empty arrays.
    for (int i = 0; i < times.count; ++i) {
        work.push_back(times.workMs[static_cast<size_t>(i)]);
        interval.push_back(times.intervalMs[static_cast<size_t>(i)]);
        engine.push_back(times.engineUs[static_cast<size_t>(i)]);
        bullet.push_back(times.bulletUs[static_cast<size_t>(i)]);
    }
    return nlohmann::json{{"work", work}, {"interval", interval}, {"engine", engine}, {"bullet", bullet}}
        .dump();
}

}  // namespace app
