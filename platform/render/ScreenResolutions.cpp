/*
 * Reads the sizes of SDL's display 0, giving an empty result until SDL's video subsystem is
 * initialised.
 */
#include "platform/render/ScreenResolutions.h"

#include <SDL.h>

namespace render {

std::vector<ScreenResolution> DisplayModes() {
    std::vector<ScreenResolution> out;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return out;
    const int count = SDL_GetNumDisplayModes(0);
    // A negative count, SDL's error result, skips the loop; sizes may repeat where modes differ
    // only in refresh rate.
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) == 0) out.push_back({mode.w, mode.h});
    }
    return out;
}

std::optional<ScreenResolution> SystemResolution() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return std::nullopt;
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return std::nullopt;
    return ScreenResolution{mode.w, mode.h};
}

}  // namespace render
