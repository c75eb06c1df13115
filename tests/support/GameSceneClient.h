#pragma once
// The client's match side in the game scene with its whole HUD (off screen), joined to a match
// server on loopback: everything a match server's calls reach, without the rest of the program.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "match/GameClient.h"
#include "match/GameRunner.h"
#include "match/MatchGateway.h"
#include "online/LiveServiceEvents.h"
#include "platform/engine/Engine.h"
#include "platform/net/NetworkManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"
#include "app/ClientSceneTemplates.h"

namespace testsupport {

// A gateway that is always connected and does nothing.
struct QuietGateway : MatchGateway {
    bool IsConnected() const override { return true; }
    void SetRegion(const std::string&) override {}
    void CreateParty() override {}
    void SetPartyMode(const std::string&) override {}
    void StartMatchmaking() override {}
    void JoinParty(const std::string&) override {}
    void JoinServer(const std::string&) override {}
};

// The off-screen UI and the client's scenes, and a game client of version "1.2.3" in region
// "Europe" on a quiet gateway, which only records the scenes it is asked to load.
inline void InstallQuietGameClient(engine::Engine& e, std::vector<std::string>& sceneRequests) {
    render::RenderSettings settings;
    settings.windowIfAvailable = false;
    ui::UISystem::Install(e, settings);
    ClientSceneTemplates::Register(e);
    auto& s = GameClient::Settings(e);
    s.version = "1.2.3";
    s.gateway = std::make_shared<QuietGateway>();
    s.scanRegions = [](const std::vector<std::string>&, std::function<void(const std::string&)>) {};
    s.loadScene = [&sceneRequests](const std::string& name) { sceneRequests.push_back(name); };
    StorageManager::Instance()->SetString(StorageKeys::Region, "Europe");
}

class GameSceneClient {
public:
    // withGameData: the packaged game data (maps, tasks, cosmetics), as the client has it.
    explicit GameSceneClient(bool withGameData = true) {
        InstallQuietGameClient(e, sceneRequests);
        if (withGameData) DataService::Instance()->FetchGameData();
        GameClient::Instance();
        InputService::Instance();
    }
    ~GameSceneClient() {
        if (auto* gc = GameClient::Instance()) gc->DisposeClient();
    }

    // Joins the server on 127.0.0.1:port and loads the game scene once its objects are held.
    // After a match the client asked for the main menu: it is loaded first, as the client would.
    bool Join(uint16_t port) {
        if (!sceneRequests.empty() && sceneRequests.back() == ClientSceneTemplates::kMainMenuScene) {
            e.LoadScene(ClientSceneTemplates::kMainMenuScene);
            Frames(5);
        }
        const size_t requested = sceneRequests.size();
        LivePartyServerJoinEvent join;
        join.serverData.version = "1.2.3";
        join.serverData.ipv4 = "127.0.0.1";
        join.serverData.port = port;
        join.serverData.sessionId = "hostile";
        EventManager::Instance()->Trigger(join);
        if (!Pump([&] {
                auto* m = net::NetworkManager::Instance();
                return m && m->PendingCount() >= 3 && sceneRequests.size() > requested;
            }))
            return false;
        e.LoadScene(ClientSceneTemplates::kGameScene);
        e.Step(0.02f);
        SceneLoadedEvent loaded;
        loaded.name = ClientSceneTemplates::kGameScene;
        EventManager::Instance()->Trigger(loaded);
        return GameRunner::Current() != nullptr;
    }

    // Steps frames of 20 ms until pred holds; the short pause lets the I/O thread run.
    template <typename P>
    bool Pump(P pred, std::chrono::milliseconds timeout = std::chrono::milliseconds(20000)) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < until) {
            e.Step(0.02f);
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step(0.02f);
    }

    engine::Engine e;
    std::vector<std::string> sceneRequests;

private:
};

}  // namespace testsupport
