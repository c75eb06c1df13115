#pragma once
// The stand-in layouts of the daily rewards screen and its day entry.
#include "platform/engine/Engine.h"

struct DailyRewardsTemplates {
    static constexpr const char* kScreen = "Prefabs/UI/DailyRewards/DailyRewardsScreen";
    // Registers the screen and entry templates; one already registered is kept.
    static void Register(engine::Engine& e);
};
