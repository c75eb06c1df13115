/*
 * Turns the engine's enabled cameras, drawables and overlays into one GPU frame. With a window
 * OnRender draws at once; without one it stores the engine in owed_ and hooks the cameras' render
 * textures, and Settle draws that frame on the first read. Pixels stay on the GPU: screenStale_
 * and staleImages_ record which copies in memory are behind, and Screen and SyncImage read those
 * back. Device prefers the window's device to the headless one, and a failure of either is
 * remembered.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawFailure.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Painter.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/ScreenCover.h"
#include "platform/render/ScreenProjector.h"
#include "platform/render/XErrorGuard.h"

namespace render {

namespace {

PaintColor Paint(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

// The first camera drawing on the screen (cameras by depth) clears all of it; cameras drawing
// into render textures leave the screen as it is.
bool FirstCameraClearsScreen(const std::vector<RenderRegistry::Entry<Camera>>& cameras, int width, int height) {
    // The cameras must already be sorted by depth. With no screen camera found, RenderFrame clears
    // the screen itself.
    const auto first =
        std::find_if(cameras.begin(), cameras.end(), [](const auto& e) { return !e.item->TargetTexture(); });
    if (first == cameras.end() || first->item->clearFlags != CameraClearFlags::SolidColor) return false;
    const engine::Rect pr = first->item->PixelRect();
    // All four edges must be reached: on a 1920x1080 screen, a rectangle 960 wide from x 0 gives
    // false.
    return pr.x <= 0 && pr.y <= 0 && pr.x + pr.width >= static_cast<float>(width) &&
           pr.y + pr.height >= static_cast<float>(height);
}

// Draw order as one number: sorting order first, then far to near (-0 as 0).
uint64_t DrawKey(int order, float distance) {
    // Flipping the sign bit makes unsigned order match signed order: -1 becomes 0x7FFFFFFF, 0
    // becomes 0x80000000.
    const uint32_t o = static_cast<uint32_t>(order) ^ 0x80000000u;
    // The bits of negative floats fall as the value rises, so those are inverted; the others get
    // the top bit to sort above them. 1.0 (0x3F800000) becomes 0xBF800000, 2.0 becomes 0xC0000000,
    // -1.0 becomes 0x407FFFFF.
    uint32_t d = std::bit_cast<uint32_t>(distance + 0.0f);
    d = (d & 0x80000000u) ? ~d : (d | 0x80000000u);  // grows with the distance
    // Inverting puts the farther item first: distance 2.0 gives 0x3FFFFFFF in the low half, 1.0
    // gives 0x407FFFFF.
    return (static_cast<uint64_t>(o) << 32) | ~d;
}

constexpr const char* kCannotDraw = "this computer cannot draw the game";

}  // namespace

RenderSystem::RenderSystem(RenderSettings settings) : settings_(std::move(settings)) {
    screen_.Resize(settings_.width, settings_.height, ToPixel(Paint(settings_.clearColor)));
    if (screen_.Empty()) screen_.Resize(1920, 1080);
}

RenderSystem::~RenderSystem() {
    if (windowDevice_) {
        windowDevice_.reset();
    } else if (GpuDevice* headless = deviceFailed_ ? nullptr : GpuDevice::Headless()) {
        // The headless device is not owned here and stays, so the target keyed by screen_'s
        // address is released by hand.
        headless->MakeCurrent();
        headless->ReleaseTarget(&screen_);
    }
}

// Returns null when nothing can draw. The first headless failure sets deviceFailed_, so later
// frames neither try nor report again.
GpuDevice* RenderSystem::Device() {
    if (windowDevice_) return windowDevice_.get();
    if (deviceFailed_) return nullptr;
    std::string error;
    GpuDevice* device = GpuDevice::Headless(&error);
    if (!device) {
        deviceFailed_ = true;
        DrawFailure::Report(kCannotDraw + std::string(" off-screen: it needs EGL with OpenGL ES 3.0"), error);
    }
    return device;
}

// Settle comes first because the owed frame may set screenStale_. Further calls with no new frame
// return the same image without a read-back.
const Texture& RenderSystem::Screen() {
    Settle();
    if (screenStale_) {
        screenStale_ = false;
        if (GpuDevice* device = Device(); device && device->MakeCurrent())
            if (GpuTarget* target = device->FindTarget(&screen_)) device->ReadBack(*target, screen_);
    }
    return screen_;
}

void RenderSystem::SyncImage(const Texture* image) {
    auto it = staleImages_.find(image);
    if (it == staleImages_.end()) return;
    staleImages_.erase(it);
    GpuDevice* device = Device();
    if (!device || !device->MakeCurrent()) return;
    // Marked images are the non-const textures behind render textures, so writing through the cast
    // is allowed.
    if (GpuTarget* target = device->FindTarget(image)) device->ReadBack(*target, const_cast<Texture&>(*image));
}

void RenderSystem::WatchReads(RenderTexture& target) {
    // The hook is stored in the render texture and may run after this system is gone, so it holds
    // weak references: alive_ expires with the system, image with the pixels.
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<const Texture> image = target.Shared();
    target.SetBeforeRead([this, alive, image] {
        // Drawing the owed frame sets this hook afresh, freeing this closure: work on copies.
        RenderSystem* self = this;
        const std::weak_ptr<int> living = alive;
        const std::weak_ptr<const Texture> pixels = image;
        if (!living.lock()) return;
        self->Settle();
        // Drawing runs the drawables' code, so the system's life is checked again before its
        // members are used.
        if (living.expired()) return;
        if (auto t = pixels.lock()) self->SyncImage(t.get());
    });
}

RenderSystem& RenderSystem::Install(engine::Engine& engine, RenderSettings settings) {
    if (auto* existing = engine.GetSystem<RenderSystem>()) return *existing;
    auto system = std::make_shared<RenderSystem>(std::move(settings));
    RenderSystem& ref = *system;
    // Values set through ShaderGlobalsOf before the system existed wait in this slot; they move
    // into the system's bag.
    auto& pending = engine.Slot<PendingShaderGlobals>().values;
    ref.globals_.MergeFrom(pending);
    pending = {};
    auto& reg = engine.Slot<RenderRegistry>();
    reg.screenWidth = ref.screen_.Width();
    reg.screenHeight = ref.screen_.Height();
    engine.AddSystem(std::move(system));
    return ref;
}

RenderSystem* RenderSystem::Of(engine::Engine& engine) { return engine.GetSystem<RenderSystem>(); }

PropertyBag& ShaderGlobalsOf(engine::Engine& engine) {
    if (auto* system = RenderSystem::Of(engine)) return system->ShaderGlobals();
    return engine.Slot<PendingShaderGlobals>().values;
}

FontLibrary& RenderSystem::Fonts(engine::Engine& engine) { return engine.Slot<FontLibrary>(); }

void RenderSystem::OnQuit(engine::Engine&) {
    owed_ = nullptr;
    // The device goes before the window its context was made for.
    windowDevice_.reset();
    display_.Close();
}

void RenderSystem::OnRender(engine::Engine& engine) {
    TryWindow();
    if (display_.IsOpen()) {
        RenderFrame(engine);
        return;
    }
    // Several render phases with no read between them leave one owed frame, drawn from the state
    // at the time of the read.
    owed_ = &engine;
    // Render textures read directly (not through the screen) settle the frame too.
    for (const auto& entry : engine.Slot<RenderRegistry>().Cameras())
        if (const auto& target = entry.item->TargetTexture()) WatchReads(*target);
}

void RenderSystem::TryWindow() {
    // One attempt only, so a failed window is not retried each frame. RenderFrame calls this too,
    // for frames drawn before the first render phase.
    if (windowTried_) return;
    windowTried_ = true;
    if (settings_.windowIfAvailable && Display::Available()) {
        std::string error;
        if (!display_.Open(screen_.Width(), screen_.Height(), settings_.title, &error)) {
            engine::Log::Warning(error + "; drawing off-screen");
            const bool driver = error.rfind("the GL driver failed", 0) == 0;
            DrawFailure::Report(kCannotDraw + std::string(driver ? ": its OpenGL ES 3.0 driver failed"
                                                                 : ": it needs a window with OpenGL ES 3.0"),
                                error);
            return;
        }
        std::unique_ptr<GpuDevice> device;
        std::string xerror;
        {
            // The context is made inside the guard's scope. A device that says it is ready is
            // still rejected when the guard caught an X error for the window.
            XErrorGuard xerrors;
            device = std::make_unique<GpuDevice>(GpuContext::ForWindow(display_.Window(), &error));
            xerror = xerrors.Error(display_.Window());
        }
        if (!device->Ready() || !xerror.empty()) {
            if (!xerror.empty())
                error = "the GL driver failed: " + xerror;
            else if (error.empty())
                error = device->Error();
            engine::Log::Warning(error + "; drawing off-screen");
            // The device is dropped before its window closes. windowDevice_ stays null, so
            // Device() turns to the headless one.
            device.reset();
            display_.Close();
            DrawFailure::Report(kCannotDraw + std::string(!xerror.empty() ? ": its OpenGL ES 3.0 driver failed"
                                                                          : ": it needs OpenGL ES 3.0"),
                                error);
            return;
        }
        windowDevice_ = std::move(device);
    }
}

void RenderSystem::Settle() {
    if (engine::Engine* engine = owed_) RenderFrame(*engine);
}

void RenderSystem::Finish() {
    if (windowDevice_) windowDevice_->Finish();
}

void RenderSystem::SetScreenSize(engine::Engine& engine, int width, int height) {
    // Made first, so a size that yields no pixels leaves the old screen and registry sizes in
    // place. screen_ keeps its address, the key of its GPU target.
    Texture resized(width, height);
    if (resized.Empty()) return;
    screen_ = std::move(resized);
    auto& reg = engine.Slot<RenderRegistry>();
    reg.screenWidth = width;
    reg.screenHeight = height;
}

void RenderSystem::RenderFrame(engine::Engine& engine) {
    // Cleared before drawing: a drawable that reads a hooked render texture calls Settle, which
    // would otherwise start this frame again without end.
    owed_ = nullptr;
    TryWindow();
    // A resized window is drawn at its own size, so the UI lays out for it and the pointer's
    // pixels are the frame's.
    if (windowDevice_) {
        int dw = 0, dh = 0;
        windowDevice_->Context().DrawableSize(dw, dh);
        if (dw > 0 && dh > 0 && (dw != screen_.Width() || dh != screen_.Height())) SetScreenSize(engine, dw, dh);
    }
    auto& reg = engine.Slot<RenderRegistry>();
    reg.screenWidth = screen_.Width();
    reg.screenHeight = screen_.Height();
    GpuDevice* device = Device();
    if (!device || !device->MakeCurrent()) return;
    GpuTarget& screenTarget = device->TargetFor(&screen_, screen_.Width(), screen_.Height());
    // A copy is sorted, so the registry keeps its enable order, which the stable sort also keeps
    // for cameras of equal depth.
    auto cameras = reg.Cameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const auto& a, const auto& b) { return a.item->depth < b.item->depth; });
    device->BeginFrame();
    if (!FirstCameraClearsScreen(cameras, screen_.Width(), screen_.Height())) {
        Painter clear(*device, screenTarget);
        clear.Clear(Paint(settings_.clearColor));
    }
    FontLibrary& fonts = Fonts(engine);
    ScreenCovers& covers = ScreenCovers::Of(engine);
    const bool screenCovered = covers.Covered(screen_.Width(), screen_.Height());
    // A film shown whole over the screen is filmed onto the screen itself: one copy of the
    // screen fewer, the same pixels.
    const engine::Component* filmGraphic = nullptr;
    const RenderTexture* filmOnScreen =
        screenCovered ? covers.FilmOnScreen(screen_.Width(), screen_.Height(), &filmGraphic) : nullptr;
    // The film must have exactly the screen's size: a 1280x720 film on a 1920x1080 screen is drawn
    // into its own texture.
    if (filmOnScreen &&
        (filmOnScreen->Width() != screen_.Width() || filmOnScreen->Height() != screen_.Height() || !filmGraphic))
        filmOnScreen = nullptr;
    covers.filmedOnScreen = filmOnScreen ? filmGraphic : nullptr;

    for (const auto& entry : cameras) {
        Camera& cam = *entry.item;
        GpuTarget* target = &screenTarget;
        // Filming onto the screen: the screen's own cameras are hidden under the film.
        if (filmOnScreen && !cam.TargetTexture()) continue;
        if (const auto& rt = cam.TargetTexture(); rt && rt.get() == filmOnScreen) {
            // Drawn onto the screen instead: the texture keeps what it held.
        } else if (rt) {
            if (rt->Target().Empty()) continue;
            target = &device->TargetFor(&rt->Target(), rt->Width(), rt->Height(), rt->Shared());
            // The copy in memory is now behind. The hook set next is needed with a window too,
            // where OnRender sets none.
            staleImages_[&rt->Target()] = true;
            WatchReads(*rt);
        }
        Painter painter(*device, *target);
        engine::Rect pr = cam.PixelRect();
        painter.SetClip(pr.x, pr.y, pr.x + pr.width, pr.y + pr.height);
        if (cam.clearFlags == CameraClearFlags::SolidColor) painter.Clear(Paint(cam.backgroundColor));
        // Under a picture covering the whole screen nothing of this camera would be seen.
        if (screenCovered && !cam.TargetTexture()) continue;
        const auto drawPlane = [&](CameraPlane plane) {
            const auto& image = cam.PlaneImage(plane);
            if (image && !image->Empty())
                painter.DrawQuad(PaintQuad::AxisAligned(pr.x, pr.y, pr.x + pr.width, pr.y + pr.height), image.get(), {},
                                 {1, 1, 1, 1});
        };
        drawPlane(CameraPlane::Far);
        const ScreenProjector view(cam.Projection());
        const CameraProjection& proj = view.Projection();
        // The list leaves the member while drawing and is handed back after, so the next camera
        // reuses its capacity and a nested frame would not touch it.
        std::vector<DrawItem> items = std::move(drawItems_);
        items.clear();
        items.reserve(reg.Drawables().size());
        for (const auto& d : reg.Drawables()) {
            int layer = d.item->CullingLayer();
            // Layers outside 0 to 31 have no mask bit and are not culled. Layer 5 is tested
            // against 1u << 5, which is 32.
            if (layer >= 0 && layer < 32 && !(cam.cullingMask & (1u << layer))) continue;
            const float dist = view.Depth(d.item->SortPosition());
            items.push_back({DrawKey(d.item->SortingOrder(), dist), d.sequence, d.item});
        }
        // std::sort may reorder equal keys, so the unique sequence breaks ties: the drawable
        // enabled first is drawn first.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            return a.key != b.key ? a.key < b.key : a.sequence < b.sequence;
        });
        RenderContext ctx{&fonts, &globals_, &cam, &view};
        for (const auto& item : items) item.drawable->DrawWorld(ctx, painter, proj);
        drawItems_ = std::move(items);
        drawPlane(CameraPlane::Near);
        for (const auto& pass : cam.PostPasses()) pass.Run(painter);
    }

    auto overlays = reg.Overlays();
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const auto& a, const auto& b) { return a.item->OverlayOrder() < b.item->OverlayOrder(); });
    RenderContext overlayCtx{&fonts, &globals_, nullptr};
    {
        Painter painter(*device, screenTarget);
        for (const auto& o : overlays) {
            // One painter serves the overlays in turn, so a clip left by one must not cut the
            // next.
            painter.ResetClip();
            o.item->DrawOverlay(overlayCtx, painter);
        }
    }
    // A window is shown afresh now and then even when nothing changed (a covered window may
    // have lost its pixels).
    constexpr int kRepeatsBetweenShows = 30;
    // With a window, 30 repeats bring repeatsInRow_ to 30 and the next frame may not repeat.
    // Without one there is no limit.
    const bool mayRepeat = !windowDevice_ || repeatsInRow_ < kRepeatsBetweenShows;
    const bool drawn = device->EndFrame(mayRepeat);
    lastStats_ = device->TakeStats();
    lastStats_.screenPixels = int64_t(screen_.Width()) * screen_.Height();
    if (drawn) {
        // A repeated frame leaves the screen as it was, so it does not set the flag.
        screenStale_ = true;
        repeatsInRow_ = 0;
    } else {
        ++framesRepeated_;
        ++repeatsInRow_;
    }
    ++framesDrawn_;
    if (windowDevice_ && drawn) device->Present(screenTarget, !mayRepeat);
}

bool RenderSystem::CaptureScreenshot(engine::Engine& engine, const std::string& path, std::string* error) {
    // With nothing to draw with the picture would be the blank screen image: none is written.
    if (!Device()) {
        const std::string& why = DrawFailure::Of(engine).message;
        if (error) *error = why.empty() ? "nothing can be drawn" : why;
        return false;
    }
    // Draws even when no frame is owed, and clears owed_, so Screen() below only reads the pixels
    // back.
    RenderFrame(engine);
    return ImageFile::WritePng(Screen(), path, error);
}

bool RenderSystem::Screenshot(const std::string& path, std::string* error) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) {
        if (error) *error = "screenshot: no engine is running";
        return false;
    }
    // Install returns the engine's system, or adds one with default settings.
    return Install(*e).CaptureScreenshot(*e, path, error);
}

}  // namespace render
