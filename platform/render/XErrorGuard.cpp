/*
 * Catches X errors by swapping in a handler for the guard's lifetime. The handler takes no user
 * pointer, so the message sits in a static buffer that guards share: the constructor clears it,
 * Keep fills it and Error reads it.
 */
#include "platform/render/XErrorGuard.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>

namespace render {

namespace {

using SetHandlerFn = XErrorHandler (*)(XErrorHandler);
using ErrorTextFn = int (*)(::Display*, int, char*, int);
using SyncFn = int (*)(::Display*, Bool);

// A pointer left null means the function was not found; callers test the one they need.
struct Xlib {
    SetHandlerFn setHandler = nullptr;
    ErrorTextFn errorText = nullptr;
    SyncFn sync = nullptr;
};

// Xlib as SDL loaded it; nothing when it is not in the process.
Xlib Find() {
    Xlib x;
    // RTLD_NOLOAD yields a handle only if the library is already loaded.
    void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) return x;
    x.setHandler = reinterpret_cast<SetHandlerFn>(dlsym(lib, "XSetErrorHandler"));
    x.errorText = reinterpret_cast<ErrorTextFn>(dlsym(lib, "XGetErrorText"));
    x.sync = reinterpret_cast<SyncFn>(dlsym(lib, "XSync"));
    dlclose(lib);  // still loaded by SDL
    return x;
}

// The first error while a guard is installed (Xlib calls the handler on the main thread).
char caught[256];

int Keep(::Display* display, XErrorEvent* event) {
    // Later errors are often consequences of the first, so they are dropped.
    if (caught[0] != '\0') return 0;
    // Stays as the message when XGetErrorText is not found.
    char text[128] = "X error";
    if (Xlib x = Find(); x.errorText) x.errorText(display, event->error_code, text, sizeof text);
    std::snprintf(caught, sizeof caught, "%s (request %d.%d)", text, static_cast<int>(event->request_code),
                  static_cast<int>(event->minor_code));
    return 0;
}

}  // namespace

XErrorGuard::XErrorGuard() {
    caught[0] = '\0';
    Xlib x = Find();
    if (!x.setHandler) return;
    previous_ = reinterpret_cast<void*>(x.setHandler(&Keep));
    installed_ = true;
}

XErrorGuard::~XErrorGuard() {
    if (!installed_) return;
    if (Xlib x = Find(); x.setHandler) x.setHandler(reinterpret_cast<XErrorHandler>(previous_));
}

std::string XErrorGuard::Error(SDL_Window* window) {
    if (installed_ && window) {
        SDL_SysWMinfo info;
        // SDL needs the caller's version filled in before it reports window details.
        SDL_VERSION(&info.version);
        // XSync waits until the server has handled earlier requests, so their errors have reached
        // Keep before the buffer is read.
        if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
            if (Xlib x = Find(); x.sync) x.sync(info.info.x11.display, False);
    }
    return caught;
}

}  // namespace render
