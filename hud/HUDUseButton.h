#pragma once
// The use button: presses, holds and releases the action key; in the fishing mode it vanishes
// instead of dimming while nothing is in reach.
#include "hud/HUDInteractionButton.h"

class HUDUseButton : public HUDInteractionButton {
public:
    void OnTriggerInteraction() override;
    virtual void OnTriggerStartHoldInteraction();
    virtual void OnTriggerHoldInteraction();
    virtual void OnTriggerStopHoldInteraction();

protected:
    void OnUpdate() override;
};
