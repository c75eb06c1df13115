#pragma once
// The stand-in template of the tooltip bubble (flat colours, no art).
#include "platform/engine/Engine.h"

struct TooltipTemplates {
    static constexpr int kSortingOrder = 90;
    // Registers "Prefabs/GenericUI/TooltipMessage" unless it is already known.
    static void Register(engine::Engine& e);
};
