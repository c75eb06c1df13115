#pragma once
// Between the how-to-fish popup and the tutorial step that opens it.
#include "core/GameEvent.h"

struct HowToFishPopupOpened : GameEvent {};
struct HowToFishPopupClosed : GameEvent {};
// Asks the how-to-fish popup to close itself.
struct ForceHideHowToFishPopup : GameEvent {};
