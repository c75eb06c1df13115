#pragma once
// A whole client in the test's own engine, booted as the program boots it (without rendering),
// driven frame by frame against loopback stand-ins.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/ClientMain.h"
#include "app/CommandLine.h"
#include "core/App.h"
#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "platform/engine/Engine.h"
#include "tests/support/TempDir.h"
#include "ui/TransitionManager.h"

namespace itest {

// A gateway address where nothing listens, for tests that leave the gateway out.
inline const char* kNoGateway = "http://127.0.0.1:1/gateway/";

inline ClientOptions LoopbackOptions(const std::string& backendDomain, const std::string& gateway) {
    ClientOptions o;
    o.scheme = "http";
    o.domain = backendDomain;
    o.gateway = gateway;
    o.headless = true;
    return o;
}

class ClientUnderTest {
public:
    using Clock = std::chrono::steady_clock;

    // prepare runs in the new engine before the client boots (stored preferences, settings).
    explicit ClientUnderTest(ClientOptions options, std::string resourceRoot = {},
                             const std::function<void(engine::Engine&)>& prepare = {})
        : started_(Clock::now()) {
        // A given data folder lets a second client find what the first one stored.
        if (options.dataDir.empty()) options.dataDir = data_.Path().string();
        engine::EngineConfig config = ClientMain::EngineConfigFor(options);
        if (!resourceRoot.empty()) config.resourceRoot = resourceRoot;
        engine_ = std::make_unique<engine::Engine>(config);
        EventManager::Instance()->Subscribe<SceneLoadedEvent>([this](const SceneLoadedEvent& e) {
            scenes_.push_back(e.name);
            if (e.name == App::kMainMenuScene && mainMenuAt_ == Clock::time_point{}) mainMenuAt_ = Clock::now();
            if (onSceneLoaded) onSceneLoaded(e.name);
        });
        // A known region: the match client then scans no pinger hosts off this machine.
        StorageManager::Instance()->SetString(StorageKeys::Region, "USEast");
        if (prepare) prepare(*engine_);
        ClientMain::Boot(*engine_, options, false);
    }

    engine::Engine& Engine() { return *engine_; }

    // Steps frames of 1/60 s until pred holds or the wall-clock time runs out. The short pause
    // per frame only lets the I/O threads run; no outcome depends on it.
    bool StepUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        const auto end = Clock::now() + timeout;
        while (!pred()) {
            if (Clock::now() > end) return false;
            engine_->Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    // The scene the transition manager settled on; empty while none or while a transition runs.
    std::string SettledScene() const {
        // Found, not created: the client decides when the transition manager comes alive.
        TransitionManager* t = engine_->FindObjectOfType<TransitionManager>(true);
        if (!t || t->IsTransitionRunning()) return {};
        return t->GetCurrentSceneName();
    }
    bool ReachScene(const std::string& name, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        return StepUntil([&] { return SettledScene() == name; }, timeout);
    }

    // The application service once it has started (found, never created here).
    App* StartedApp() const {
        App* app = engine_->FindObjectOfType<App>(true);
        return app && app->HasInitialized() ? app : nullptr;
    }

    const std::vector<std::string>& ScenesLoaded() const { return scenes_; }
    int TimesLoaded(const std::string& name) const {
        int n = 0;
        for (const auto& s : scenes_) n += s == name;
        return n;
    }
    // Wall time from construction to the first main menu, in milliseconds (-1: not reached).
    double MillisToMainMenu() const {
        if (mainMenuAt_ == Clock::time_point{}) return -1;
        return std::chrono::duration<double, std::milli>(mainMenuAt_ - started_).count();
    }

    std::function<void(const std::string&)> onSceneLoaded;

private:
    Clock::time_point started_;
    Clock::time_point mainMenuAt_{};
    testsupport::TempDir data_;
    std::vector<std::string> scenes_;
    // Last: the engine goes first, while what its callbacks touch still exists.
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace itest
