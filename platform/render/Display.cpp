#include "platform/render/Display.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace render {

Display::~Display() { Close(); }

bool Display::Available() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool Display::Open(int width, int height, const std::string& title, std::string* error) {
    if (window_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("display: SDL video init failed: ") + SDL_GetError();
        return false;
    }
    videoInit_ = true;
    // SDL keeps the screen awake by default; the system decides until a match asks otherwise.
    SDL_EnableScreenSaver();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        if (error) *error = std::string("display: cannot open window: ") + SDL_GetError();
        Close();
        return false;
    }
    return true;
}

void Display::Close() {
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
}

void Display::Present(const Texture& image) {
    if (!window_ || image.Empty()) return;
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen) return;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(image.Pixels().data()), image.Width(), image.Height(), 32, image.Width() * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!src) return;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(src, nullptr, screen, nullptr);
    SDL_FreeSurface(src);
    SDL_UpdateWindowSurface(window_);
}

}  // namespace render
