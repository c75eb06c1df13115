/*
 * Empties the whole SDL queue each frame; a quit event only requests the quit, so events queued
 * behind it are still translated into input.
 */
#include "app/WindowEvents.h"

#include <SDL2/SDL.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"

void WindowEvents::OnEarlyFrame(engine::Engine& e) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      e.RequestQuit();
      continue;
    }
    input::TranslateSdlEvent(event, input::Input::Current());
  }
}
