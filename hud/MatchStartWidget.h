#pragma once
// Base of the round intros: hiding one tells the map to start its looping effects.
#include "hud/CinematicWidget.h"

class MatchStartWidget : public CinematicWidget {
public:
    void Hide(bool skipAnimation) override;
};
