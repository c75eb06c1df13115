#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace render {

// An OpenGL ES 3.0 context the renderer draws with: off-screen through EGL on Mesa's
// surfaceless platform (no display needed), or a window's SDL GL context.
class GpuContext {
public:
    virtual ~GpuContext() = default;
    // Makes the context current on the calling thread; Release leaves it current on none, so
    // another thread may take it.
    virtual bool MakeCurrent() = 0;
    virtual void Release() = 0;
    // Release, for a thread that is done with GL: also frees what it kept for the context.
    virtual void ReleaseThread() { Release(); }
    // The window's default framebuffer size; 0 off-screen.
    virtual void DrawableSize(int& width, int& height) const {
        width = 0;
        height = 0;
    }
    // Shows the default framebuffer (window only).
    virtual void Swap() {}
    // Whether ShowPart can show a box of the default framebuffer, which then keeps its pixels
    // from frame to frame (no swap): a frame that changed a little is copied to it and shown
    // only where it changed.
    virtual bool ShowsParts() const { return false; }
    // Shows the box [x, x + width) x [y, y + height) (pixels, y up) of the default framebuffer.
    virtual void ShowPart(int x, int y, int width, int height) {
        (void)x;
        (void)y;
        (void)width;
        (void)height;
    }
    // Whether buffer swaps wait for the display's refresh.
    virtual bool VSync() const { return false; }

    // A surfaceless EGL context; nullptr with *error when EGL or the platform is missing.
    static std::unique_ptr<GpuContext> Surfaceless(std::string* error);
    // Before the GL driver starts (a window or a surfaceless display): the software rasteriser
    // draws with half the cores, two to six, unless LP_NUM_THREADS says otherwise. Its default,
    // a thread per core, takes every core from the rest of the machine.
    static void PrepareDriver();
    // A GL ES 3.0 context on the window, swapping with vsync when the driver grants it.
    static std::unique_ptr<GpuContext> ForWindow(SDL_Window* window, std::string* error);
};

}  // namespace render
