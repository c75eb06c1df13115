#pragma once
// Console toasts for players who join after the local player (once their configuration has
// arrived) and for players who leave the lobby.
#include <cstdint>
#include <map>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class GamePlayer;
struct GamePlayerFoundEvent;
struct GamePlayerGoneEvent;

class HUDConsoleMessages : public engine::Component {
public:
    std::map<uint8_t, engine::RoutineHandle> playerConnectionCoroutines;
    float joinedAt = 0.0f;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnPlayerFound(const GamePlayerFoundEvent& e);
    void OnPlayerGone(const GamePlayerGoneEvent& e);
    engine::Routine AnnounceJoin(engine::Ref<GamePlayer> player, uint8_t id);
};
