/*
 * Finds out once, when built, whether the window can show single boxes; a failed check leaves the
 * display null, and Copy then does nothing.
 */
#include "platform/render/GlxPartCopier.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/gl.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <epoxy/glx.h>
#endif

namespace render {

GlxPartCopier::GlxPartCopier(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of info the caller was compiled with, so it must
    // be filled in first.
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    ::Display* display = info.info.x11.display;
    if (!display || !glXGetCurrentContext()) return;
    if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer")) return;
    display_ = display;
    drawable_ = info.info.x11.window;
#else
    (void)window;
#endif
}

void GlxPartCopier::Copy(int x, int y, int width, int height) const {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (display_ && width > 0 && height > 0)
        glXCopySubBufferMESA(static_cast<::Display*>(display_), drawable_, x, y, width, height);
#else
    (void)x;
    (void)y;
    (void)width;
    (void)height;
#endif
}

}  // namespace render
