#pragma once
// The fishing tutorial: runs once per device in a fishing lobby; leaving the fishing mode ends
// it without counting it as seen.
#include "hud/HintSystem.h"

struct GameModeUpdatedEvent;

class FishingModeHints : public HintSystem {
public:
    void OnInit() override;
    bool ShouldShow() const override;

    bool hasSeenTutorial = false;

protected:
    void OnCompleted() override;
    void OnDestroy() override;

private:
    void OnGameModeUpdated(const GameModeUpdatedEvent& e);
};
