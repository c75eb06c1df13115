#pragma once
// A small match for the map-object tests: a runner with its camera, a map whose calls to the
// server are recorded, game data with one map, and a local player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "core/data/GameDataDocument.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/net/WireTypes.h"
#include "world/LocalMapScene.h"

struct WorldMatch : ::testing::Test {
    struct SentCall {
        uint8_t callId;
        net::Values args;
    };

    engine::Engine e;
    GameRunner* runner = nullptr;
    GameMap* map = nullptr;
    GamePlayer* local = nullptr;
    std::vector<SentCall> sent;

    void SetUp() override {
        GameDataDocument doc;
        auto data = std::make_shared<DataMap>();
        data->id = 1;
        data->sku = "map-spaceship";
        doc.maps.push_back(data);
        AddTasks(doc);
        DataService::Instance()->TakeIn(std::move(doc));

        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        runner->NetworkStart();
        e.Step(0.02f);
        LocalMapScene::Install(e);
        map = e.CreateObject("Map")->AddComponent<GameMap>();
        map->networkObject.Attach(1, false, {}, {});
        map->networkObject.SetSender([this](uint8_t id, const net::Values& args) {
            sent.push_back({id, args});
            return true;
        });
        map->id = 1;
        runner->OnMapFound(map);
        local = e.CreateObject("Local")->AddComponent<GamePlayer>();
        local->id = 1;
        local->isOwner = true;
        runner->localPlayer = local;
    }

    // The match enters a state (from the lobby).
    void RaiseState(GameState s) {
        GameStateUpdatedEvent ev;
        ev.previous = GameState::Lobby;
        ev.current = s;
        EventManager::Instance()->Trigger(ev);
    }

    // Tests that need repair tasks add them here.
    virtual void AddTasks(GameDataDocument&) {}

    uint8_t CallId(const char* name) const { return GameMapNetworkObject::Schema()->FindCall(std::string(name))->id; }
};
