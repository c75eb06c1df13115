#pragma once

#include <SDL2/SDL_events.h>

#include "platform/input/Input.h"

namespace input {

// Maps an SDL key code; keys the client does not read give None.
KeyCode FromSdlKey(SDL_Keycode key);

// Queues what an SDL event means for `into` (window pixels, Y down, become screen pixels, Y up).
// Returns false for events that are not input. Key repeats are ignored; mouse events that SDL
// synthesises from touches are dropped, since the first touch already drives button 0.
bool TranslateSdlEvent(const SDL_Event& event, Input& into);

}  // namespace input
