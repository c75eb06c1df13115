#pragma once
// The match's settings screen, built under the HUD: the general settings, a back button and
// the exit button, which leaves the match after a confirmation.
#include "platform/engine/Transform.h"

class GameSettingsWidget;

struct HUDSettingsTemplates {
    static GameSettingsWidget* Build(engine::Transform& hud);
};
