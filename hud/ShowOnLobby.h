#pragma once
// Keeps an object active only while the match is in the lobby.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

struct GameStateUpdatedEvent;

class ShowOnLobby : public engine::Component {
public:
    engine::Ref<engine::GameObject> targetObj;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);
    bool listening_ = false;
};
