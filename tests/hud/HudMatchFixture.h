#pragma once
// A runner with players for HUD tests, and a recorder of bus events.
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"

namespace hudtest {

struct Match {
    engine::Engine& e;
    GameRunner* runner = nullptr;

    explicit Match(engine::Engine& engine) : e(engine) {
        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        e.Step(0.02f);
        runner->NetworkStart();
    }

    GamePlayer* AddPlayer(uint8_t id, const std::string& name, bool local = false, bool dead = false) {
        auto* p = e.CreateObject(name)->AddComponent<GamePlayer>();
        p->id = id;
        p->name = name;
        p->isOwner = local;
        p->isDead = dead;
        runner->OnPlayerFound(p);
        return p;
    }

    void SetState(GameState s) { runner->data.currentState = s; }
};

// Records every event of type E raised on the bus.
template <class E>
struct Recorder {
    std::vector<E> seen;
    Recorder() { EventManager::Instance()->AddListener(this, &Recorder::On); }
    ~Recorder() {
        if (Singleton<EventManager>::HasInstance())
            if (auto* ev = EventManager::Instance()) ev->RemoveListener(this, &Recorder::On);
    }
    void On(const E& e) { seen.push_back(e); }
};

}  // namespace hudtest
