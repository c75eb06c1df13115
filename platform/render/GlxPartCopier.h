#pragma once

struct SDL_Window;

namespace render {

// Copies a box of a GLX window's back buffer to the window (GLX_MESA_copy_sub_buffer, which
// Mesa's software driver has). The back buffer is then never swapped, so it keeps its pixels.
// Kept apart from the other sources: the X11 headers' macros clash with them.
class GlxPartCopier {
public:
    // Usable when the window's current GL context is GLX and the extension is there.
    explicit GlxPartCopier(SDL_Window* window);
    bool Usable() const { return display_ != nullptr; }
    // The box [x, x + width) x [y, y + height), pixels with y up.
    void Copy(int x, int y, int width, int height) const;

private:
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
};

}  // namespace render
