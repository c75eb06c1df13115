#pragma once
// The game scene with its HUD on an off-screen canvas (1920 x 1080 unless told), a runner in it, and PNGs
// written into the build folder's screenshots/.
#include <filesystem>
#include <functional>
#include <string>

#include "core/data/DataService.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"
#include "tests/hud/HudMatchFixture.h"
#include "app/ClientSceneTemplates.h"

namespace hudtest {

inline std::string ScreenshotPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

struct GameScreen {
    engine::Engine e;
    Match* match = nullptr;

    // With the packaged game data loaded before the scene, as the client has it by then.
    // `prepare` runs before the scene is built (device settings).
    // `width` and `height` are the window's size in pixels.
    explicit GameScreen(engine::EngineConfig config = {}, bool withGameData = false,
                        const std::function<void(engine::Engine&)>& prepare = {}, int width = 1920, int height = 1080)
        : e(std::move(config)) {
        render::RenderSettings settings;
        settings.windowIfAvailable = false;
        settings.width = width;
        settings.height = height;
        ui::UISystem::Install(e, settings);
        input::Input::Current().SetScreenSize(width, height);
        if (prepare) prepare(e);
        ClientSceneTemplates::Register(e);
        if (withGameData) DataService::Instance()->FetchGameData();
        e.LoadScene(ClientSceneTemplates::kGameScene);
        e.Step(1.0f / 60);
        match = new Match(e);
    }
    ~GameScreen() { delete match; }

    GameRunner& Runner() { return *match->runner; }

    void Configure(GameMode mode = GameMode::Core) {
        GameRunnerSettings s = Runner().settings;
        s.mode = mode;
        Runner().OnConfigUpdated(s);
    }
    void State(GameState to, uint64_t endsAt = 0, uint8_t triggeredBy = 0) {
        Runner().OnStateUpdated(static_cast<uint8_t>(Runner().CurrentState()), static_cast<uint8_t>(to), 0, endsAt,
                                triggeredBy);
    }
    // The local player's state event, as the player object raises it.
    void LocalState(GamePlayer* p) {
        GameLocalPlayerStateUpdatedEvent ev;
        ev.isLeader = p->isLeader;
        ev.isDead = p->isDead;
        ev.isTurncloak = p->IsTurncloak();
        ev.isSheriff = p->IsSheriff();
        RaiseEvent(ev);
    }
    void Frames(int n) { e.StepFrames(n, 1.0f / 60); }
    bool Shot(const std::string& name, std::string* error) {
        return render::RenderSystem::Screenshot(ScreenshotPath(name), error);
    }
    template <class T>
    T* Find() {
        return e.FindObjectOfType<T>(true);
    }
};

}  // namespace hudtest
