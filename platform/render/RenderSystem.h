#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/System.h"
#include "platform/render/Display.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/PropertyBag.h"
#include "platform/render/Texture.h"

namespace engine {
class Engine;
}

namespace render {

struct RenderSettings {
    int width = 1920;
    int height = 1080;
    // Open a window when a display exists (Display::Available()); false stays off-screen.
    bool windowIfAvailable = true;
    std::string title = "Client";
    engine::Color clearColor = engine::Color::Black();
};

// Draws a frame in the engine's render phase: every enabled camera by depth (into the screen
// image or its render texture, drawables by sorting order then far to near, then its post
// passes), then the screen overlays (screen-space canvases) by order. The screen image is kept
// for screenshots and shown in the window when there is one.
class RenderSystem : public engine::System {
public:
    explicit RenderSystem(RenderSettings settings = {});
    ~RenderSystem() override;

    // The engine's render system, added with the settings when it has none.
    static RenderSystem& Install(engine::Engine& engine, RenderSettings settings = {});
    static RenderSystem* Of(engine::Engine& engine);

    void OnRender(engine::Engine& engine) override { RenderFrame(engine); }
    void OnQuit(engine::Engine& engine) override;
    void RenderFrame(engine::Engine& engine);

    const Texture& Screen() const { return screen_; }
    int ScreenWidth() const { return screen_.Width(); }
    int ScreenHeight() const { return screen_.Height(); }
    void SetScreenSize(engine::Engine& engine, int width, int height);
    bool HasWindow() const { return display_.IsOpen(); }
    int64_t FramesDrawn() const { return framesDrawn_; }

    // The engine's fonts (shared with text components through engine.Slot<FontLibrary>()).
    static FontLibrary& Fonts(engine::Engine& engine);
    // Global shader values ("_ShadowColor0", ...), read by drawables through RenderContext.
    PropertyBag& ShaderGlobals() { return globals_; }

    // Draws the current state now and writes the screen image as PNG.
    bool CaptureScreenshot(engine::Engine& engine, const std::string& path, std::string* error = nullptr);
    // The same for the current engine's render system (installing one when there is none).
    static bool Screenshot(const std::string& path, std::string* error = nullptr);

private:
    RenderSettings settings_;
    Texture screen_;
    Display display_;
    PropertyBag globals_;
    int64_t framesDrawn_ = 0;
    bool windowTried_ = false;
};

}  // namespace render
