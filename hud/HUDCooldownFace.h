#pragma once
// The face of a button with a cooldown: its icon, or the whole seconds left in its place.
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

struct HUDCooldownFace {
    static ui::Image* FindIcon(engine::Transform& root);  // descendant "ButtonIcon"
    static ui::Text* FindLabel(engine::Transform& root);  // descendant "CooldownLabel"
    static void ShowIcon(ui::Image* icon, ui::Text* label);
    static void ShowCount(ui::Image* icon, ui::Text* label, int seconds);
};
