#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderRegistry.h"

namespace render {

namespace {

PaintColor Paint(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

RenderSystem::RenderSystem(RenderSettings settings) : settings_(std::move(settings)) {
    screen_.Resize(settings_.width, settings_.height, ToPixel(Paint(settings_.clearColor)));
    if (screen_.Empty()) screen_.Resize(1920, 1080);
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Install(engine::Engine& engine, RenderSettings settings) {
    if (auto* existing = engine.GetSystem<RenderSystem>()) return *existing;
    auto system = std::make_shared<RenderSystem>(std::move(settings));
    RenderSystem& ref = *system;
    auto& reg = engine.Slot<RenderRegistry>();
    reg.screenWidth = ref.screen_.Width();
    reg.screenHeight = ref.screen_.Height();
    engine.AddSystem(std::move(system));
    return ref;
}

RenderSystem* RenderSystem::Of(engine::Engine& engine) { return engine.GetSystem<RenderSystem>(); }

FontLibrary& RenderSystem::Fonts(engine::Engine& engine) { return engine.Slot<FontLibrary>(); }

void RenderSystem::OnQuit(engine::Engine&) { display_.Close(); }

void RenderSystem::SetScreenSize(engine::Engine& engine, int width, int height) {
    Texture resized(width, height);
    if (resized.Empty()) return;
    screen_ = std::move(resized);
    auto& reg = engine.Slot<RenderRegistry>();
    reg.screenWidth = width;
    reg.screenHeight = height;
}

void RenderSystem::RenderFrame(engine::Engine& engine) {
    auto& reg = engine.Slot<RenderRegistry>();
    reg.screenWidth = screen_.Width();
    reg.screenHeight = screen_.Height();
    if (!windowTried_) {
        windowTried_ = true;
        if (settings_.windowIfAvailable && Display::Available()) {
            std::string error;
            if (!display_.Open(screen_.Width(), screen_.Height(), settings_.title, &error))
                engine::Log::Warning(error + "; drawing off-screen");
        }
    }
    screen_.Clear(ToPixel(Paint(settings_.clearColor)));
    FontLibrary& fonts = Fonts(engine);

    auto cameras = reg.Cameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const auto& a, const auto& b) { return a.item->depth < b.item->depth; });
    for (const auto& entry : cameras) {
        Camera& cam = *entry.item;
        Texture& target = cam.TargetTexture() ? cam.TargetTexture()->Pixels() : screen_;
        if (target.Empty()) continue;
        Painter painter(target);
        engine::Rect pr = cam.PixelRect();
        painter.SetClip(pr.x, pr.y, pr.x + pr.width, pr.y + pr.height);
        if (cam.clearFlags == CameraClearFlags::SolidColor) painter.Clear(Paint(cam.backgroundColor));
        const auto drawPlane = [&](CameraPlane plane) {
            const auto& image = cam.PlaneImage(plane);
            if (image && !image->Empty())
                painter.DrawQuad(PaintQuad::AxisAligned(pr.x, pr.y, pr.x + pr.width, pr.y + pr.height), image.get(), {},
                                 {1, 1, 1, 1});
        };
        drawPlane(CameraPlane::Far);
        CameraProjection proj = cam.Projection();
        engine::Vector3 forward = proj.rotation * engine::Vector3::Forward();
        struct Item {
            WorldDrawable* d;
            float distance;
            uint64_t seq;
        };
        std::vector<Item> items;
        items.reserve(reg.Drawables().size());
        for (const auto& d : reg.Drawables()) {
            int layer = d.item->CullingLayer();
            if (layer >= 0 && layer < 32 && !(cam.cullingMask & (1u << layer))) continue;
            float dist = engine::Vector3::Dot(d.item->SortPosition() - proj.position, forward);
            items.push_back({d.item, dist, d.sequence});
        }
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            int oa = a.d->SortingOrder(), ob = b.d->SortingOrder();
            if (oa != ob) return oa < ob;
            if (a.distance != b.distance) return a.distance > b.distance;
            return a.seq < b.seq;
        });
        RenderContext ctx{&fonts, &globals_, &cam};
        for (const auto& item : items) item.d->DrawWorld(ctx, painter, proj);
        drawPlane(CameraPlane::Near);
        for (const auto& pass : cam.PostPasses()) pass.Run(painter);
    }

    auto overlays = reg.Overlays();
    std::stable_sort(overlays.begin(), overlays.end(), [](const auto& a, const auto& b) {
        return a.item->OverlayOrder() < b.item->OverlayOrder();
    });
    RenderContext overlayCtx{&fonts, &globals_, nullptr};
    for (const auto& o : overlays) {
        Painter painter(screen_);
        o.item->DrawOverlay(overlayCtx, painter);
    }
    ++framesDrawn_;
    if (display_.IsOpen()) display_.Present(screen_);
}

bool RenderSystem::CaptureScreenshot(engine::Engine& engine, const std::string& path, std::string* error) {
    RenderFrame(engine);
    return ImageFile::WritePng(screen_, path, error);
}

bool RenderSystem::Screenshot(const std::string& path, std::string* error) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) {
        if (error) *error = "screenshot: no engine is running";
        return false;
    }
    return Install(*e).CaptureScreenshot(*e, path, error);
}

}  // namespace render
