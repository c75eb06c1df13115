#pragma once
// Turns meeting starts and ends into audio events for the sound zones.
#include "platform/engine/Component.h"

struct GameEventTriggeredEvent;
struct GameStateUpdatedEvent;

class AudioEventsController : public engine::Component {
protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnGameEventTriggered(const GameEventTriggeredEvent& e);
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);
};
