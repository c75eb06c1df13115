// The GPU device's fill cost at 1920x1080 on the headless device (EGL, llvmpipe here): fixed
// scenes of the kinds a round draws, each frame drawn whole and finished on the GPU. Counters:
// the software rasteriser's threads' CPU per frame (raster_cpu_ms), that CPU per million pixels
// covered (raster_ns_per_px), the main thread's CPU per frame and the pixels covered per frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/support/ThreadCpuTime.h"
#include "platform/render/GpuDevice.h"
#include "platform/render/Painter.h"
#include "platform/render/Texture.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

using benchsupport::ThreadCpuSeconds;
using benchsupport::ThreadsCpuSeconds;

// A 48x64 sprite: opaque body, transparent corners, a soft edge.
render::Texture Sprite() {
    render::Texture t(48, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 48; ++x) {
            const float dx = (x - 23.5f) / 24.0f, dy = (y - 31.5f) / 32.0f;
            const float d = dx * dx + dy * dy;
            const uint8_t a = d < 0.8f ? 255 : d < 1.0f ? uint8_t(255 * (1.0f - d) * 5) : 0;
            t.Pixels()[size_t(y) * 48 + x] = {uint8_t(40 + x * 4), uint8_t(200 - y * 2), 90, a};
        }
    return t;
}

using Scene = std::function<void(render::Painter&)>;

// The floor: opaque untextured rooms over the whole screen.
void Floor(render::Painter& p) {
    for (int i = 0; i < 6; ++i)
        p.FillRect(float(i * 320), 0, float(i * 320 + 320), float(kHeight),
                   {0.2f + 0.1f * float(i % 3), 0.3f, 0.35f, 1});
}

// Sprites over the whole screen, blended (transparent texels).
void Sprites(render::Painter& p, const render::Texture& sprite) {
    for (int y = 0; y < kHeight; y += 64)
        for (int x = 0; x < kWidth; x += 48)
            p.DrawQuad(render::PaintQuad::AxisAligned(float(x), float(y), float(x + 48), float(y + 64)), &sprite, {},
                       {1, 1, 1, 1});
}

// The vision layers: darkness outside a circle and a translucent field over half the screen.
void Vision(render::Painter& p) {
    p.FillTriangle({0, 0}, {float(kWidth), 0}, {0, float(kHeight)}, {0, 0, 0, 0.6f});
    p.OverlayOutsideEllipse({kWidth / 2.0f, kHeight / 2.0f}, 400, 400, {0, 0, 0, 0.8f});
}

void Run(benchmark::State& state, const Scene& scene, double pixels) {
    std::string error;
    render::GpuDevice* device = render::GpuDevice::Headless(&error);
    if (!device) return state.SkipWithError(error.c_str());
    device->MakeCurrent();
    render::Texture screen(kWidth, kHeight);
    render::GpuTarget& target = device->TargetFor(&screen, kWidth, kHeight);
    int64_t frame = 0;
    // Clears alternate in colour so that no frame repeats the one before: each is drawn whole.
    auto draw = [&] {
        device->BeginFrame();
        {
            render::Painter p(*device, target);
            p.Clear({0, 0, frame++ % 2 ? 0.1f : 0.2f, 1});
            scene(p);
        }
        device->EndFrame();
        device->Finish();
    };
    for (int i = 0; i < 3; ++i) draw();
    device->TakeStats();
    const double raster0 = ThreadsCpuSeconds("llvmpipe");
    const double render0 = ThreadsCpuSeconds("gpu-render");
    double cpu = 0;
    int64_t draws = 0;
    for (auto _ : state) {
        const double cpu0 = ThreadCpuSeconds();
        draw();
        cpu += ThreadCpuSeconds() - cpu0;
        draws += device->TakeStats().drawCalls;
    }
    const double frames = double(state.iterations());
    const double raster = (ThreadsCpuSeconds("llvmpipe") - raster0) / frames;
    state.counters["raster_cpu_ms"] = raster * 1000.0;
    state.counters["render_cpu_ms"] = (ThreadsCpuSeconds("gpu-render") - render0) * 1000.0 / frames;
    state.counters["raster_ns_per_px"] = raster * 1e9 / pixels;
    state.counters["thread_cpu_ms"] = cpu * 1000.0 / frames;
    state.counters["draw_calls"] = double(draws) / frames;
    state.counters["megapixels"] = pixels / 1e6;
    device->ReleaseTarget(&screen);
}

constexpr double kScreen = double(kWidth) * kHeight;

void BM_FillOpaqueFloor(benchmark::State& state) { Run(state, Floor, kScreen); }
void BM_FillSprites(benchmark::State& state) {
    const render::Texture sprite = Sprite();
    Run(
        state, [&](render::Painter& p) { Sprites(p, sprite); }, kScreen);
}
void BM_FillVision(benchmark::State& state) { Run(state, Vision, 1.5 * kScreen); }
// A round's frame in short: floor, sprites, vision, one batch after another.
void BM_FillRoundLike(benchmark::State& state) {
    const render::Texture sprite = Sprite();
    Run(
        state,
        [&](render::Painter& p) {
            Floor(p);
            Sprites(p, sprite);
            Vision(p);
        },
        3.5 * kScreen);
}

BENCHMARK(BM_FillOpaqueFloor)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_FillSprites)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_FillVision)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_FillRoundLike)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
