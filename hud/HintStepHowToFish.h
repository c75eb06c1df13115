#pragma once
// The fishing tutorial's step that opens the fishing guide.
#include "hud/HintStep.h"

class HintStepHowToFish : public HintStep {
public:
    void Show(bool skipAnimation) override;
};
