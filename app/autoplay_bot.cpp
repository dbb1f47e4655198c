#include "app/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/title_tap.h"
#include "config/game_config.h"
#include "fish/interaction_controller.h"
#include "fish/modification_manager.h"
#include "input/input_controller.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "racers/kx_player_controller.h"
#include "ui/ui_manager.h"

namespace app {

using namespace engine;

namespace {

// The most the finger moves the fish sideways in one frame, in world units.
constexpr float kMaxShiftPerFrame = 0.35f;

// The first descendant of `root` with this name, depth first.
const Transform* FindDescendant(const Transform& root, std::string_view name) {
    for (const Transform* child : root.children()) {
        if (child->gameObject().name == name) return child;
        if (const Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void AutoplayBot::BeforeFrame() {
    if (Engine::ActiveScene().buildIndex() < 1) return;
    const Ref<UIManager>& menus = UIManager::instance;
    if (!menus) return;
    if (!menus.Is(_menus)) Arrive(menus);
    if (Ref<GameObject> lose = menus->Lose; lose && lose->activeInHierarchy()) {
        PressTryAgain(*lose);
        return;
    }
    _loseFrames = 0;
    if (!menus->play) {
        PressPlay();
        return;
    }
    Steer();
}

void AutoplayBot::Arrive(const Ref<UIManager>& menus) {
    LiftFinger();
    _menus = menus;
    _player = {};
    _route.Clear();
    _playFrames = 0;
    _loseFrames = 0;
}

void AutoplayBot::LiftFinger() {
    if (_fingerDown) PointerInput::Up(kPointer, _finger);
    _fingerDown = false;
}

void AutoplayBot::PressPlay() {
    // Give the scene a few frames to show its title, then tap PLAY: down one frame, up the next.
    TapPlayOnTitle(*_menus, ++_playFrames, 10, kPointer);
}

void AutoplayBot::PressTryAgain(const GameObject& losePanel) {
    // A lost run: lift the finger, let the panel show for a moment as a player would read it, then
    // tap TRY AGAIN (down one frame, up the next), which reloads the level.
    LiftFinger();
    ++_loseFrames;
    if (_loseFrames != 30 && _loseFrames != 31) return;
    const Transform* button = FindDescendant(losePanel.transform(), "TryAgainButton");
    if (!button) return;
    auto rect = button->gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const Vec2 centre = rect->ScreenCenter();
    if (_loseFrames == 30) PointerInput::Down(kPointer, centre);
    if (_loseFrames == 31) PointerInput::Up(kPointer, centre);
}

void AutoplayBot::Steer() {
    if (!_player) _player = FindObjectOfType<KxPlayerController>();
    if (!_player || !_player->_MovingObj) return;
    KxPlayerController& player = *_player;
    const InteractionController* fish = player.interaction.Get();
    if (!_route.surveyed()) {
        // The track is laid out and its content placed before the run starts: survey it once.
        const int lastForm = fish ? static_cast<int>(fish->activeFish.size()) - 1 : 5;
        _route.Survey(weights, lastForm);
    }
    const Vec3 body = player._MovingObj->position();
    const int form = fish ? static_cast<int>(fish->fishStatus) : 0;
    _target = _route.Target(body.z, body.x, form);

    // The body follows the racer's sideways position, mirrored while the steering is inverted: the
    // finger then aims at the mirror of where the fish should go.
    const bool inverted = ModificationManager::Instance &&
                          ModificationManager::Instance->modifier == ModifierType::invertControls;
    const float wanted = inverted ? -_target : _target;
    const float error = std::clamp(wanted - player.RightPosition(), -kMaxShiftPerFrame, kMaxShiftPerFrame);
    // A drag moves the racer by the physics step x the drag speed per unit of the reference canvas.
    const float unitsPerPixel = InputController::ToReferenceUnits({1.0f, 0.0f}).x * Time::fixedDeltaTime() *
                                player._configs->PlayerDragSpeed;
    float dx = error / unitsPerPixel;
    if (std::fabs(dx) < 1.0f) dx = 0.0f;

    // A finger on the lower half of the screen; lifted and put back when it nears an edge.
    const float width = static_cast<float>(Screen::width());
    if (_fingerDown && (_finger.x + dx < 60.0f || _finger.x + dx > width - 60.0f)) {
        LiftFinger();
        return;
    }
    if (!_fingerDown) {
        _finger = {width * 0.5f, static_cast<float>(Screen::height()) * 0.3f};
        PointerInput::Down(kPointer, _finger);
        _fingerDown = true;
        return;
    }
    if (dx != 0.0f) {
        _finger.x += dx;
        PointerInput::Move(kPointer, _finger);
    }
}

}  // namespace app
