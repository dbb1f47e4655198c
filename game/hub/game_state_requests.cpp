/*
 * Holds the shared reference that GameStateController::Awake points at the live controller.
 */
#include "game/hub/game_state_requests.h"

engine::Ref<GameStateRequests> GameStateRequests::live;
