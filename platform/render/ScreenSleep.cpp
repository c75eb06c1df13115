/*
 * Switches SDL's screen saver, doing nothing until SDL's video subsystem is initialised.
 */
#include "platform/render/ScreenSleep.h"

#include <SDL.h>

namespace render {

void KeepScreenAwake(bool awake) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace render
