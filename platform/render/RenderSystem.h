#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/System.h"
#include "platform/render/Display.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GpuDevice.h"
#include "platform/render/PropertyBag.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace engine {
class Engine;
}

namespace render {

class WorldDrawable;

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
// for screenshots and shown in the window when there is one. Drawing is on the GPU (the
// window's GL context, or the headless EGL device); the screen image and render textures are
// framebuffer objects whose pixels are read back only when something reads them.
//
// Without a window nobody sees a frame, so the render phase only notes that one is owed; it is
// drawn when something reads the pixels (Screen(), a camera's render texture, a screenshot).
class RenderSystem : public engine::System {
public:
    explicit RenderSystem(RenderSettings settings = {});
    ~RenderSystem() override;

    // The engine's render system, added with the settings when it has none.
    static RenderSystem& Install(engine::Engine& engine, RenderSettings settings = {});
    static RenderSystem* Of(engine::Engine& engine);

    void OnRender(engine::Engine& engine) override;
    void OnQuit(engine::Engine& engine) override;
    // Draws the current state now.
    void RenderFrame(engine::Engine& engine);
    // Draws the owed frame, if any.
    void Settle();
    // Returns once the frames drawn so far are done on the GPU and shown in the window (the
    // device's render thread shows them while the engine goes on).
    void Finish();
    bool FrameOwed() const { return owed_ != nullptr; }

    // The screen image, drawing an owed frame first.
    const Texture& Screen();
    int ScreenWidth() const { return screen_.Width(); }
    int ScreenHeight() const { return screen_.Height(); }
    void SetScreenSize(engine::Engine& engine, int width, int height);
    bool HasWindow() const { return display_.IsOpen(); }
    int64_t FramesDrawn() const { return framesDrawn_; }
    // Frames drawn that repeated the one before exactly: the GPU did not run them again.
    int64_t FramesRepeated() const { return framesRepeated_; }
    // Draw calls, vertices and pixels shaded of the last frame drawn.
    const FrameStats& LastFrameStats() const { return lastStats_; }
    // Whether the window's buffer swaps wait for the display (else the engine's frame cap paces).
    bool VSync() const { return windowDevice_ && windowDevice_->Context().VSync(); }

    // The engine's fonts (shared with text components through engine.Slot<FontLibrary>()).
    static FontLibrary& Fonts(engine::Engine& engine);
    // Global shader values (the game's lighting and such), read by drawables through RenderContext.
    PropertyBag& ShaderGlobals() { return globals_; }

    // Draws the current state now and writes the screen image as PNG.
    bool CaptureScreenshot(engine::Engine& engine, const std::string& path, std::string* error = nullptr);
    // The same for the current engine's render system (installing one when there is none).
    static bool Screenshot(const std::string& path, std::string* error = nullptr);

private:
    void TryWindow();
    GpuDevice* Device();
    // Reads a render texture's pixels back when the GPU has drawn into it since.
    void SyncImage(const Texture* image);
    void WatchReads(RenderTexture& target);

    // A drawable of the camera being drawn and its place in the draw order.
    struct DrawItem {
        uint64_t key;
        uint64_t sequence;
        WorldDrawable* drawable;
    };

    RenderSettings settings_;
    Texture screen_;
    Display display_;
    std::unique_ptr<GpuDevice> windowDevice_;
    bool deviceFailed_ = false;
    bool screenStale_ = false;                              // the GPU drew since the last read-back
    std::unordered_map<const Texture*, bool> staleImages_;  // render textures likewise
    FrameStats lastStats_;
    PropertyBag globals_;
    std::vector<DrawItem> drawItems_;  // kept for its capacity
    int64_t framesDrawn_ = 0;
    int64_t framesRepeated_ = 0;
    int repeatsInRow_ = 0;
    bool windowTried_ = false;
    engine::Engine* owed_ = nullptr;  // the engine whose frame is owed
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace render
