// Client frames against the stand-ins (backend, refereed match server with eleven stand-in
// players): the main menu, the lobby and a 12-player round in play (after its start cinematic,
// which is measured on its own too), each headless without
// drawing (nobody reads the frame) and drawn at 1920x1080 through the headless GPU device (EGL,
// llvmpipe here). Drawn frames report the main thread's CPU per frame apart from the GPU
// driver's threads (CLOCK_THREAD_CPUTIME_ID), the wall time per frame with the frame finished on
// the GPU, the device's render thread's CPU per frame (render_cpu_ms: the GL calls, with the
// driver's vertex and binning work), the software rasteriser's threads' CPU per frame
// (raster_cpu_ms, llvmpipe), the draw calls and vertices per frame, and the pixels the draws
// shade per screen pixel (px_shaded_per_screen, the overdraw). Also the start-up to the main menu, and
// the peak resident memory. With DISPLAY set, the round in a window too (frames per second).
// "repeated" is the share of frames that repeated the one before and were not run on the GPU.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/ClientMain.h"
#include "bench/support/ThreadCpuTime.h"
#include "core/App.h"
#include "core/EventManager.h"
#include "frontend/MainMenuWidget.h"
#include "hud/MatchStartWidget.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "core/input/InputEvents.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"
#include "platform/render/Display.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GpuDevice.h"
#include "platform/render/RenderSystem.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "ui/TransitionManager.h"

namespace {

// Round: in play, after the start cinematic; RoundIntro: while the start cinematic plays;
// Wardrobe: the main menu's cosmetics room.
enum class Stage { MainMenu, Wardrobe, Lobby, RoundIntro, Round };

using benchsupport::ThreadCpuSeconds;
using benchsupport::ThreadsCpuSeconds;

bool StepUntil(engine::Engine& e, const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        e.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

// The whole client, booted headless against the stand-ins and brought to a stage.
class Session {
public:
    // `drawn`: the client as it runs, with its UI system (off-screen unless `window`).
    Session(Stage stage, bool drawn, bool window = false) {
        options_.standins = 11;
        options_.rules.requiredPlayers = 12;
        options_.rules.turncloakCount = 2;
        options_.gameData = std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json";
        std::string error;
        if (!backend_.Start() || !host_.Start(options_, error)) {
            failed_ = "stand-ins did not start";
            return;
        }
        if (!mkdtemp(dir_)) {
            failed_ = "no data folder";
            return;
        }
        ClientOptions o;
        o.scheme = "http";
        o.domain = backend_.Domain();
        o.gateway = "http://127.0.0.1:1/gateway/";
        o.headless = !window;
        o.development = true;
        o.dataDir = dir_;
        const auto started = std::chrono::steady_clock::now();
        engine_ = std::make_unique<engine::Engine>(ClientMain::EngineConfigFor(o));
        StorageManager::Instance()->SetString(StorageKeys::Region, "USEast");
        ClientMain::Boot(*engine_, o, drawn);
        auto local = [] { return GameRunner::Exists() ? GameRunner::Current()->LocalPlayer() : nullptr; };
        Step("no main menu", [&] {
            auto* t = engine_->FindObjectOfType<TransitionManager>(true);
            return t && !t->IsTransitionRunning() && t->GetCurrentSceneName() == App::kMainMenuScene;
        });
        startupMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        if (stage == Stage::MainMenu) return;
        if (stage == Stage::Wardrobe) {
            if (auto* menu = engine_->FindObjectOfType<MainMenuWidget>())
                menu->ChangeScreen("CosmeticRoom");
            else
                failed_ = "no main menu widget";
            for (int i = 0; i < 90; ++i) engine_->Step(1.0f / 60);
            return;
        }
        if (!failed_ && !console::DeveloperConsole::Of(*engine_)
                             .Execute("connect 127.0.0.1 " + std::to_string(host_.Server().Port()))
                             .empty())
            failed_ = "connect refused";
        Step("not in the lobby", [&] { return local() && local()->isLeader && host_.Players().size() == 12; });
        if (stage == Stage::Lobby) return;
        if (!failed_) {
            RaiseEvent(InputStartRoundEvent{});
            Step("the round did not start", [&] { return uint8_t(GameRunner::Current()->CurrentState()) == 2; });
        }
        if (stage == Stage::RoundIntro) return;
        Step("the start cinematic did not end", [&] {
            for (auto* intro : engine_->FindObjectsOfType<MatchStartWidget>(true))
                if (intro->IsVisible()) return false;
            return true;
        });
    }

    ~Session() {
        engine_.reset();
        host_.Stop();
        std::filesystem::remove_all(dir_);
    }

    const char* Failed() const { return failed_; }
    engine::Engine& Engine() { return *engine_; }
    double StartupMs() const { return startupMs_; }

private:
    void Step(const char* what, const std::function<bool()>& done) {
        if (!failed_ && !StepUntil(*engine_, done, std::chrono::seconds(60))) failed_ = what;
    }

    standin::BackendStandIn backend_;
    standin::MatchRefereeHost host_;
    standin::MatchRefereeHost::Options options_;
    char dir_[32] = "/tmp/match-bench-XXXXXX";
    std::unique_ptr<engine::Engine> engine_;
    const char* failed_ = nullptr;
    double startupMs_ = 0;
};

void PeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

// Frames nobody reads: the render phase owes the frame and draws nothing.
void Undrawn(benchmark::State& state, Stage stage) {
    Session s(stage, false);
    if (s.Failed()) {
        std::fprintf(stderr, "frame bench: %s\n", s.Failed());
        return state.SkipWithError(s.Failed());
    }
    engine::Engine& e = s.Engine();
    e.Step(1.0f / 60);
    const render::RenderSystem* rs = render::RenderSystem::Of(e);
    const int64_t drawnBefore = rs ? rs->FramesDrawn() : 0;
    const double cpu0 = ThreadCpuSeconds();
    for (auto _ : state) e.Step(1.0f / 60);
    const double frames = double(state.iterations());
    state.counters["thread_cpu_ms"] = (ThreadCpuSeconds() - cpu0) * 1000.0 / frames;
    state.counters["frames_drawn"] = double(rs ? rs->FramesDrawn() - drawnBefore : 0);
    if (stage == Stage::Round || stage == Stage::RoundIntro)
        state.counters["players"] = double(GameRunner::Current()->Players().size());
    PeakMemory(state);
}

// Frames drawn at 1920x1080 through the headless GPU device, finished on the GPU each frame.
void Drawn(benchmark::State& state, Stage stage) {
    Session s(stage, true);
    if (s.Failed()) {
        std::fprintf(stderr, "frame bench: %s\n", s.Failed());
        return state.SkipWithError(s.Failed());
    }
    engine::Engine& e = s.Engine();
    render::RenderSystem* rs = render::RenderSystem::Of(e);
    e.Step(1.0f / 60);
    rs->Settle();
    double cpu = 0, overdraw = 0;
    int64_t draws = 0, vertices = 0;
    const int64_t repeatedBefore = rs->FramesRepeated();
    render::GpuDevice* device = render::GpuDevice::Headless();
    if (!device) return state.SkipWithError("no headless device");
    device->Finish();
    const double raster0 = ThreadsCpuSeconds("llvmpipe");
    const double render0 = ThreadsCpuSeconds("gpu-render");
    for (auto _ : state) {
        const double cpu0 = ThreadCpuSeconds();
        e.Step(1.0f / 60);
        rs->Settle();
        cpu += ThreadCpuSeconds() - cpu0;
        // The frame finished before the next: the render thread's work is not carried over.
        device->Finish();
        draws += rs->LastFrameStats().drawCalls;
        vertices += rs->LastFrameStats().vertices;
        overdraw += rs->LastFrameStats().Overdraw();
    }
    const double frames = double(state.iterations());
    state.counters["raster_cpu_ms"] = (ThreadsCpuSeconds("llvmpipe") - raster0) * 1000.0 / frames;
    state.counters["render_cpu_ms"] = (ThreadsCpuSeconds("gpu-render") - render0) * 1000.0 / frames;
    state.counters["thread_cpu_ms"] = cpu * 1000.0 / frames;
    state.counters["draw_calls"] = double(draws) / frames;
    state.counters["vertices"] = double(vertices) / frames;
    state.counters["px_shaded_per_screen"] = overdraw / frames;
    state.counters["repeated"] = double(rs->FramesRepeated() - repeatedBefore) / frames;
    state.counters["width"] = rs->ScreenWidth();
    state.counters["height"] = rs->ScreenHeight();
    PeakMemory(state);
}

// Drawn frames as above, every other one without atlases (each small texture its own GL
// texture, each text one image of its own): the same scene both ways, counters per way.
void DrawnWithAndWithoutAtlases(benchmark::State& state, Stage stage) {
    Session s(stage, true);
    if (s.Failed()) {
        std::fprintf(stderr, "frame bench: %s\n", s.Failed());
        return state.SkipWithError(s.Failed());
    }
    engine::Engine& e = s.Engine();
    render::RenderSystem* rs = render::RenderSystem::Of(e);
    render::GpuDevice* device = render::GpuDevice::Headless();
    if (!device) return state.SkipWithError("no headless device");
    auto packing = [&](bool on) {
        device->SetAtlasing(on);
        render::RenderSystem::Fonts(e).SetGlyphQuads(on);
    };
    struct Way {
        double cpu = 0, wall = 0;
        int64_t frames = 0, draws = 0, vertices = 0;
    } ways[2];  // [0] without, [1] with
    for (int warm = 0; warm < 4; ++warm) {
        packing(warm % 2 == 1);
        e.Step(1.0f / 60);
        rs->Settle();
    }
    int64_t frame = 0;
    for (auto _ : state) {
        const bool packed = frame++ % 2 == 0;
        packing(packed);
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = ThreadCpuSeconds();
        e.Step(1.0f / 60);
        rs->Settle();
        Way& w = ways[packed ? 1 : 0];
        w.cpu += ThreadCpuSeconds() - cpu0;
        device->Finish();
        w.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        w.frames++;
        w.draws += rs->LastFrameStats().drawCalls;
        w.vertices += rs->LastFrameStats().vertices;
    }
    packing(true);
    const char* names[2] = {"without", "with"};
    for (int i = 0; i < 2; ++i) {
        const double frames = double(std::max<int64_t>(1, ways[i].frames));
        const std::string n = names[i];
        state.counters[n + "_thread_cpu_ms"] = ways[i].cpu * 1000.0 / frames;
        state.counters[n + "_wall_ms"] = ways[i].wall * 1000.0 / frames;
        state.counters[n + "_draw_calls"] = double(ways[i].draws) / frames;
        state.counters[n + "_vertices"] = double(ways[i].vertices) / frames;
    }
}

// In a window (GLX under an X server named by DISPLAY), frames stepped by real time as the client
// runs them, without the frame cap: the frame rate the client's own statistics show.
void Windowed(benchmark::State& state, Stage stage) {
    if (!render::Display::Available()) return state.SkipWithError("no display (set DISPLAY)");
    Session s(stage, true, true);
    if (s.Failed()) return state.SkipWithError(s.Failed());
    engine::Engine& e = s.Engine();
    render::RenderSystem* rs = render::RenderSystem::Of(e);
    if (!rs || !rs->HasWindow()) return state.SkipWithError("no window");
    auto last = std::chrono::steady_clock::now();
    const auto start = last;
    const int64_t repeatedBefore = rs->FramesRepeated();
    double cpu = 0;
    int64_t draws = 0, vertices = 0;
    const double raster0 = ThreadsCpuSeconds("llvmpipe");
    const double render0 = ThreadsCpuSeconds("gpu-render");
    for (auto _ : state) {
        const auto now = std::chrono::steady_clock::now();
        const double cpu0 = ThreadCpuSeconds();
        e.Step(std::chrono::duration<float>(now - last).count());
        cpu += ThreadCpuSeconds() - cpu0;
        last = now;
        draws += rs->LastFrameStats().drawCalls;
        vertices += rs->LastFrameStats().vertices;
    }
    const double frames = double(state.iterations());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] = frames / seconds;
    state.counters["raster_cpu_ms"] = (ThreadsCpuSeconds("llvmpipe") - raster0) * 1000.0 / frames;
    state.counters["render_cpu_ms"] = (ThreadsCpuSeconds("gpu-render") - render0) * 1000.0 / frames;
    state.counters["thread_cpu_ms"] = cpu * 1000.0 / frames;
    state.counters["draw_calls"] = double(draws) / frames;
    state.counters["vertices"] = double(vertices) / frames;
    state.counters["vsync"] = rs->VSync() ? 1 : 0;
    state.counters["repeated"] = double(rs->FramesRepeated() - repeatedBefore) / frames;
}

void BM_ClientFrameTwelvePlayers(benchmark::State& state) { Undrawn(state, Stage::Round); }
void BM_WindowTwelvePlayers(benchmark::State& state) { Windowed(state, Stage::Round); }
void BM_ClientFrameTwelvePlayersDrawn(benchmark::State& state) { Drawn(state, Stage::Round); }
void BM_RoundIntroFrameDrawn(benchmark::State& state) { Drawn(state, Stage::RoundIntro); }
void BM_MainMenuFrame(benchmark::State& state) { Undrawn(state, Stage::MainMenu); }
void BM_MainMenuFrameDrawn(benchmark::State& state) { Drawn(state, Stage::MainMenu); }
void BM_LobbyFrameDrawn(benchmark::State& state) { Drawn(state, Stage::Lobby); }
void BM_WardrobeFrameDrawn(benchmark::State& state) { Drawn(state, Stage::Wardrobe); }
void BM_ClientFrameTwelvePlayersAtlases(benchmark::State& state) { DrawnWithAndWithoutAtlases(state, Stage::Round); }
void BM_MainMenuFrameAtlases(benchmark::State& state) { DrawnWithAndWithoutAtlases(state, Stage::MainMenu); }
void BM_LobbyFrameAtlases(benchmark::State& state) { DrawnWithAndWithoutAtlases(state, Stage::Lobby); }

// From the engine's creation to "MainMenuScene" settled, against the stand-ins.
void BM_StartupToMainMenu(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        Session s(Stage::MainMenu, true);
        if (s.Failed()) return state.SkipWithError(s.Failed());
        total += s.StartupMs();
    }
    state.counters["startup_ms"] = total / double(state.iterations());
}

BENCHMARK(BM_ClientFrameTwelvePlayers)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_ClientFrameTwelvePlayersDrawn)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_RoundIntroFrameDrawn)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_MainMenuFrameDrawn)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_LobbyFrameDrawn)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_WardrobeFrameDrawn)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_ClientFrameTwelvePlayersAtlases)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_MainMenuFrameAtlases)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_LobbyFrameAtlases)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_WindowTwelvePlayers)->Unit(benchmark::kMicrosecond)->Iterations(150);
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
