#pragma once
// Base of the special triggers (vitals machine, admin map, cameras room): armed by
// InitAndHookUp, then usable only while the match is in play and its mode has the feature.
#include "world/LocalMapTrigger.h"

class IModeHandler;
struct GameStateUpdatedEvent;

class LocalMapStateTrigger : public LocalMapTrigger {
public:
    virtual void InitAndHookUp() = 0;

protected:
    // Starts following the match state (once; a second call adds nothing).
    void ListenToState();
    virtual bool IsSupportedBy(const IModeHandler& handler) const = 0;
    void OnDestroy() override;

private:
    void OnStateUpdated(const GameStateUpdatedEvent& e);
    bool listening_ = false;
};
