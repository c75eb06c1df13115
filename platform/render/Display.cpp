#include "platform/render/Display.h"

#include "platform/render/GpuContext.h"
#include "platform/render/XErrorGuard.h"

#include <SDL.h>

#include <algorithm>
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
    GpuContext::PrepareDriver();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // A window larger than the display's usable area opens scaled down to fit, keeping its shape.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        const float scale = std::min(static_cast<float>(usable.w) / width, static_cast<float>(usable.h) / height);
        width = std::max(1, static_cast<int>(width * scale));
        height = std::max(1, static_cast<int>(height * scale));
    }
    // Loading the GL library for the window may fail inside Xlib (a driver that cannot load).
    XErrorGuard xerrors;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    const std::string xerror = xerrors.Error(window_);
    if (!window_ || !xerror.empty()) {
        if (error)
            *error = !xerror.empty() ? "the GL driver failed: " + xerror
                                     : std::string("display: cannot open a window: ") + SDL_GetError();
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

}  // namespace render
