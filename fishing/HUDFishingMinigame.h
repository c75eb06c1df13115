#pragma once
// The reel mini-game shown while the local player has a fish on the hook: catching it or
// pulling the rod out ends it.
#include <cstdint>

#include "ui/UIWidget.h"

struct GamePlayerFishHookedEvent;

enum class HUDFishingMinigameFlag { Fish, Count };

class HUDFishingMinigame : public UIWidgetOf<HUDFishingMinigameFlag> {
public:
    void OnInit() override;

    // The local player's hooked fish.
    uint8_t fishId = 0;
    float fishWeight = 0;
    uint64_t expiresAt = 0;

    // The fish got away: the local player's fish is lost.
    void OnFishEscaped();
    // Reeled in: asks the server for the catch.
    void OnCatchAction();
    // Gives up: the fish is lost and the rod pulled out.
    void OnPullAction();

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnFishHooked(const GamePlayerFishHookedEvent& e);
    void RaiseFishLost();
};
