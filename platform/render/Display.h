#pragma once

#include <string>

struct SDL_Window;

namespace render {

// The desktop window the screen image is shown in, through an OpenGL ES 3.0 context. Opened only
// when a display exists; headless runs (tests, CI, screenshots) keep it closed and draw
// off-screen only.
class Display {
public:
    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Whether a window can be opened: an X11 or Wayland display is named and SDL is not told to
    // use its dummy or off-screen video driver.
    static bool Available();
    // Opens the window, asking for an OpenGL ES 3.0 context; false (with *error) when SDL cannot
    // or the GL driver fails (an X error is caught, not fatal).
    bool Open(int width, int height, const std::string& title, std::string* error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }
    SDL_Window* Window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    bool videoInit_ = false;
};

}  // namespace render
