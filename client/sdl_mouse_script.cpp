/*
 * Turns a scripted pointer step into an SDL event on the queue that WindowSession::PollEvents
 * drains.
 */
#include "client/sdl_mouse_script.h"

#include <SDL.h>

namespace engine {

void PushMouseEvent(PointerEventKind kind, int windowX, int windowY) {
    // Zeroed, so `which` is not SDL_TOUCH_MOUSEID and HandleEvent takes it for a real mouse.
    SDL_Event e{};
    if (kind == PointerEventKind::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.x = windowX;
        e.motion.y = windowY;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.type = kind == PointerEventKind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = windowX;
        e.button.y = windowY;
    }
    SDL_PushEvent(&e);
}

}  // namespace engine
