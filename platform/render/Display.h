#pragma once

#include <string>

#include "platform/render/Texture.h"

struct SDL_Window;

namespace render {

// The desktop window the screen image is shown in. Opened only when a display exists; headless
// runs (tests, CI, screenshots) keep it closed and draw off-screen only.
class Display {
public:
    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Whether a window can be opened: an X11 or Wayland display is named and SDL is not told to
    // use its dummy or off-screen video driver.
    static bool Available();
    // Opens the window; false (with *error) when SDL cannot.
    bool Open(int width, int height, const std::string& title, std::string* error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }
    // Copies the image to the window, scaled to its size.
    void Present(const Texture& image);

private:
    SDL_Window* window_ = nullptr;
    bool videoInit_ = false;
};

}  // namespace render
