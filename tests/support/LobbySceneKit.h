#pragma once
// The game scene waiting in the spaceship's lobby, with the runner, the map and the local
// player (id 1, a crew member) built from the match templates, as the client has them.
#include <string>

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/MatchTemplates.h"
#include "platform/engine/Engine.h"
#include "app/ClientSceneTemplates.h"

namespace testsupport {

struct LobbyScene {
    GameRunner* runner = nullptr;
    GameMap* map = nullptr;
    GamePlayer* local = nullptr;
    // The map the match is on (the spaceship unless set before Start).
    int32_t mapId = 1;

    // Templates of other subsystems are registered before; false when a piece is missing.
    bool Start(engine::Engine& e, float frame = 1.0f / 60) {
        ClientSceneTemplates::Register(e);
        MatchTemplates::Register(e);
        DataService::Instance()->FetchGameData();
        if (!DataService::Instance()->IsDataLoaded()) return false;
        // Started before the scene, as at start-up: it takes the scene's input context.
        InputService::Instance()->SetClickToMove(false);
        e.LoadScene(ClientSceneTemplates::kGameScene);
        SceneLoadedEvent loaded;
        loaded.name = ClientSceneTemplates::kGameScene;
        RaiseEvent(loaded);
        e.Step(frame);
        runner = e.Instantiate<GameRunner>(MatchTemplates::kRunner);
        if (!runner) return false;
        e.Step(frame);
        runner->NetworkStart();
        runner->OnConfigUpdated(GameRunnerSettings{});
        runner->OnStateUpdated(0, static_cast<uint8_t>(GameState::Lobby), 0, 0, 0);
        map = e.CreateObject("Map")->AddComponent<GameMap>();
        map->networkObject.Attach(1, false, {}, {});
        map->networkObject.SetSender([](uint8_t, const net::Values&) { return true; });
        map->networkObject.Invoke(GameMapNetworkObject::Schema()->FindCall(std::string("OnMapId"))->id, {mapId});
        local = e.Instantiate<GamePlayer>(MatchTemplates::kPlayer);
        if (!local) return false;
        local->networkObject.Attach(11, true, {}, {});
        local->networkObject.SetSender([](uint8_t, const net::Values&) { return true; });
        local->NetworkStart();
        local->OnPlayerId(1, true);
        local->OnPlayerState(false, false, false, static_cast<uint8_t>(GamePlayerRole::Crewmate));
        e.StepFrames(3, frame);
        return true;
    }
};

}  // namespace testsupport
