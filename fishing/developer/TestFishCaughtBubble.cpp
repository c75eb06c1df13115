/*
 * Builds a catch event from the given id and weight plus the running game's local player, then
 * raises it; without a runner the player stays null.
 */
#include "fishing/developer/TestFishCaughtBubble.h"

#include "core/EventManager.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"

void TestFishCaughtBubble::Test(uint8_t fishId, float fishWeight) {
    GamePlayerFishCaughtEvent e;
    GameRunner* runner = GameRunner::Current();
    e.player = runner ? runner->LocalPlayer() : nullptr;
    e.fishId = fishId;
    e.fishWeight = fishWeight;
    RaiseEvent(e);
}
