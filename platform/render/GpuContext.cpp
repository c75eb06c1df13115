/*
 * Opens GL contexts and hands each back already current on the calling thread, or returns nullptr
 * with the reason in error when the caller gave a string. The off-screen kind asks EGL for a
 * surfaceless display; the window kind goes through SDL and may show single boxes through the part
 * copier in place of swaps. A context is current on one thread at a time, so moving it means
 * Release on the old thread before MakeCurrent on the new one.
 */
#include "platform/render/GpuContext.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/render/GlxPartCopier.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace render {

namespace {

class SurfacelessContext : public GpuContext {
public:
    SurfacelessContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
    // Unbinds first, because EGL puts off destroying a context that is still current. The object
    // owns the display connection too and closes it.
    ~SurfacelessContext() override {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        eglTerminate(display_);
        eglReleaseThread();
    }
    bool MakeCurrent() override {
        if (eglGetCurrentContext() == context_) return true;
        return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
    }
    void Release() override {
        if (eglGetCurrentContext() == context_)
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    void ReleaseThread() override {
        Release();
        eglReleaseThread();
    }

private:
    EGLDisplay display_;
    EGLContext context_;
};

class WindowContext : public GpuContext {
public:
    // Needs the context current already: the part copier looks for a current GLX context as it is
    // built, and without one it stays unusable.
    WindowContext(SDL_Window* window, SDL_GLContext context, bool vsync)
        : window_(window), context_(context), vsync_(vsync), parts_(window) {}
    ~WindowContext() override { SDL_GL_DeleteContext(context_); }
    bool MakeCurrent() override {
        if (SDL_GL_GetCurrentContext() == context_) return true;
        if (SDL_GL_MakeCurrent(window_, context_) != 0) return false;
#if defined(__SANITIZE_ADDRESS__)
        // The GLX driver keeps allocations of the thread drawing with it that outlive the thread
        // (unloaded at exit, they cannot be named in a suppression): not checked for leaks there.
        if (!leaksIgnored_) __lsan_disable();
        leaksIgnored_ = true;
#endif
        return true;
    }
    void Release() override {
        if (SDL_GL_GetCurrentContext() == context_) SDL_GL_MakeCurrent(window_, nullptr);
    }
    // SDL keeps the current window and context per thread; a thread it did not start frees them itself.
    void ReleaseThread() override {
        Release();
        SDL_TLSCleanup();
#if defined(__SANITIZE_ADDRESS__)
        // LeakSanitizer counts disables and enables, so the flag keeps them to one each however
        // often MakeCurrent runs.
        if (leaksIgnored_) __lsan_enable();
        leaksIgnored_ = false;
#endif
    }
    void DrawableSize(int& width, int& height) const override { SDL_GL_GetDrawableSize(window_, &width, &height); }
    void Swap() override { SDL_GL_SwapWindow(window_); }
    // Copied boxes do not wait for the display: the engine's frame cap paces them.
    bool VSync() const override { return vsync_ && !parts_.Usable(); }
    bool ShowsParts() const override { return parts_.Usable(); }
    void ShowPart(int x, int y, int width, int height) override { parts_.Copy(x, y, width, height); }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
    bool vsync_;
    GlxPartCopier parts_;
    bool leaksIgnored_ = false;
};

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = "gpu: " + what;
    return false;
}

}  // namespace

void GpuContext::PrepareDriver() {
    // Half the cores, two to six: a frame of the round is drawn in time with a few threads,
    // and the rest stay free for the game and the system.
    const unsigned cores = std::thread::hardware_concurrency();
    // 8 cores give 4 threads, 16 give 6 and 2 give 2. An unknown core count is reported as 0 and
    // also gives 2.
    const unsigned threads = std::clamp(cores / 2, 2u, 6u);
    // The last argument, 0, keeps a value already in the environment.
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

std::unique_ptr<GpuContext> GpuContext::Surfaceless(std::string* error) {
    PrepareDriver();
    if (!epoxy_has_egl()) {
        Fail(error, "EGL is not available");
        return nullptr;
    }
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExtensions || !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        Fail(error, "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
        return nullptr;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
        Fail(error, "cannot open the surfaceless EGL display");
        return nullptr;
    }
    // eglCreateContext makes a context of the API bound on this thread, so this must come before
    // it.
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        eglTerminate(display);
        Fail(error, "EGL cannot bind OpenGL ES");
        return nullptr;
    }
    // The surface type is named because EGL otherwise asks for window support, which an off-screen
    // display need not offer; no pbuffer is made.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (eglChooseConfig(display, configAttributes, &config, 1, &count) != EGL_TRUE || count < 1) {
        eglTerminate(display);
        Fail(error, "EGL has no OpenGL ES 3 configuration");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        Fail(error, "cannot create an OpenGL ES 3.0 context");
        return nullptr;
    }
    // From here the object owns the context and the display, so the failure below needs no
    // clean-up of its own: dropping made does it.
    auto made = std::make_unique<SurfacelessContext>(display, context);
    if (!made->MakeCurrent()) {
        Fail(error, "cannot make the EGL context current");
        return nullptr;
    }
    return made;
}

std::unique_ptr<GpuContext> GpuContext::ForWindow(SDL_Window* window, std::string* error) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Fail(error, std::string("cannot create a GL context on the window: ") + SDL_GetError());
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        SDL_GL_DeleteContext(context);
        Fail(error, std::string("cannot make the window's GL context current: ") + SDL_GetError());
        return nullptr;
    }
    // Epoxy reads the version from the current context, as ten times major plus minor, so 30 is
    // 3.0 and the check must follow SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 30) {
        SDL_GL_DeleteContext(context);
        Fail(error, "the window's GL context is older than OpenGL ES 3.0");
        return nullptr;
    }
    // A driver may accept the interval and not apply it, so vsync counts as granted only when
    // reading it back gives 1 too.
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    return std::make_unique<WindowContext>(window, context, vsync);
}

}  // namespace render
