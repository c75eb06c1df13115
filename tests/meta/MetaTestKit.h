#pragma once
// Small helpers for the cosmetics, shop and quest tests: a recorder of bus events and a match
// runner with a local player.
#include <cstdint>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/net/NetworkManager.h"

namespace metatest {

template <class E>
struct Recorder {
    std::vector<E> seen;
    Recorder() { EventManager::Instance()->AddListener(this, &Recorder::On); }
    ~Recorder() {
        if (Singleton<EventManager>::HasInstance())
            if (auto* bus = EventManager::Instance()) bus->RemoveListener(this, &Recorder::On);
    }
    void On(const E& e) { seen.push_back(e); }
};

struct Match {
    GameRunner* runner = nullptr;
    explicit Match(engine::Engine& e) {
        e.CreateObject("NetworkManager")->AddComponent<net::NetworkManager>();
        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        e.Step(0.02f);
        runner->NetworkStart();
    }
    GamePlayer* AddLocalPlayer(engine::Engine& e, uint8_t id) {
        auto* p = e.CreateObject("Local")->AddComponent<GamePlayer>();
        p->id = id;
        p->isOwner = true;
        runner->OnPlayerFound(p);
        return p;
    }
};

}  // namespace metatest
