#pragma once
// Keeps a group of fishing HUD pieces active only while the match is in the fishing mode.
#include "platform/engine/Component.h"

struct GameModeUpdatedEvent;

class FishingModeGroup : public engine::Component {
protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnModeUpdated(const GameModeUpdatedEvent& e);
};
