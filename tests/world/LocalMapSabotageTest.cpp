#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "world/LocalMapSabotage.h"

namespace {

TEST(LocalMapSabotage, CooldownRunsFromTriggerAndFromRepairButNotForDoors) {
  struct Case {
    GameSabotageType type;
    int32_t cooldown;
    uint64_t endsAfterRepair;
  };
  const Case cases[] = {
      {GameSabotageType::Lights, 30, 65000},
      {GameSabotageType::StickyBugs, 30, 65000},
      {GameSabotageType::Door, 30, 31000},  // keeps the trigger's cooldown
      {GameSabotageType::Network, -5, 35000},  // a negative cooldown counts as none
  };
  engine::Engine e;
  for (const Case& c : cases) {
    auto* s = e.CreateObject("Sabotage")->AddComponent<LocalMapSabotage>();
    s->sabotageType = c.type;
    s->cooldownDuration = c.cooldown;
    s->OnTriggered(1000);
    EXPECT_TRUE(s->isActive);
    EXPECT_EQ(s->cooldownEndsAt, c.cooldown > 0 ? 31000u : 1000u) << static_cast<int>(c.type);
    s->OnDeactivated(35000);
    EXPECT_FALSE(s->isActive);
    EXPECT_EQ(s->cooldownEndsAt, c.endsAfterRepair) << static_cast<int>(c.type);
    s->effectTriggersAt = 9;
    s->Reset();
    EXPECT_EQ(s->cooldownEndsAt + s->effectTriggersAt, 0u);
  }
}

}  // namespace
