#pragma once
#include "match/MatchTypes.h"
#include "ui/PopupType.h"

// The help popup of one game mode.
struct GameModeHelpPopupPair {
    PopupType popupType = PopupType::HowToPlay;
    GameMode gameMode = GameMode::Core;
};
