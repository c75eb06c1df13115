/*
 * Takes one sabotage per row through trigger, repair and reset, and checks the active flag and the
 * end of the cooldown along the way, on a bare engine without a match.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "world/LocalMapSabotage.h"

namespace {

TEST(LocalMapSabotage, CooldownRunsFromTriggerAndFromRepairButNotForDoors) {
    struct Case {
        GameSabotageType type;
        int32_t cooldown;
        uint64_t endsAfterRepair;
        bool activeBefore = false;  // a door sabotage leaves the flag as it was
    };
    const Case cases[] = {
        {GameSabotageType::Lights, 30, 65000},
        {GameSabotageType::StickyBugs, 30, 65000},
        {GameSabotageType::Door, 30, 31000},  // keeps the trigger's cooldown
        {GameSabotageType::Door, 30, 31000, true},
        {GameSabotageType::Network, -5, 35000},  // a negative cooldown counts as none
    };
    engine::Engine e;
    for (const Case& c : cases) {
        auto* s = e.CreateObject("Sabotage")->AddComponent<LocalMapSabotage>();
        s->sabotageType = c.type;
        s->cooldownDuration = c.cooldown;
        s->isActive = c.activeBefore;
        const bool door = c.type == GameSabotageType::Door;
        s->OnTriggered(1000);
        EXPECT_EQ(s->isActive, door ? c.activeBefore : true);
        // Seconds are added to a time in milliseconds: 1000 + 30 * 1000 = 31000. With -5 the end
        // stays at the trigger time, 1000.
        EXPECT_EQ(s->cooldownEndsAt, c.cooldown > 0 ? 31000u : 1000u) << static_cast<int>(c.type);
        s->OnDeactivated(35000);
        EXPECT_EQ(s->isActive, door && c.activeBefore);
        // A repair at 35000 starts the cooldown anew, giving 65000, except for doors, which stay
        // at 31000.
        EXPECT_EQ(s->cooldownEndsAt, c.endsAfterRepair) << static_cast<int>(c.type);
        // Set to something other than 0 so that Reset has a value to clear.
        s->effectTriggersAt = 9;
        s->Reset();
        EXPECT_EQ(s->cooldownEndsAt + s->effectTriggersAt, 0u);
    }
}

}  // namespace
