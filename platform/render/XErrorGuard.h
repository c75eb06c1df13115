#pragma once
// While alive, an X error raised by the GL driver inside Xlib (a driver that cannot load, a
// context the server refuses) is kept instead of ending the process through Xlib's default
// handler. Xlib is looked up in the process (SDL loads it); without it the guard does nothing.
#include <string>

struct SDL_Window;

namespace render {

class XErrorGuard {
public:
    XErrorGuard();
    ~XErrorGuard();
    XErrorGuard(const XErrorGuard&) = delete;
    XErrorGuard& operator=(const XErrorGuard&) = delete;

    // The first X error so far, after the requests made on the window's display are answered
    // (null: those of no display are waited for); empty when there was none.
    std::string Error(SDL_Window* window);

private:
    void* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace render
