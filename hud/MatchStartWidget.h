#pragma once
// Base of the round intros: prepared and shown when the round's roles are assigned; hiding one
// tells the map to start its looping effects.
#include "hud/MatchWidget.h"

struct GameEventTriggeredEvent;

class MatchStartWidget : public MatchWidget {
public:
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnRoundEvent(const GameEventTriggeredEvent& e);
};
