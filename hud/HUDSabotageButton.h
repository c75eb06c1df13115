#pragma once
// The sabotage button: opens the minimap, where the sabotages are chosen.
#include "hud/HUDMinimapButton.h"

class HUDSabotageButton : public HUDMinimapButton {};
