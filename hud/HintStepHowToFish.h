#pragma once
// The fishing tutorial's step that opens the fishing guide; done once the guide was opened and
// closed in the fishing mode. Hiding the step closes the guide.
#include "hud/HintStep.h"

struct HowToFishPopupOpened;
struct HowToFishPopupClosed;

class HintStepHowToFish : public HintStep {
public:
    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    bool IsCompleted() const override { return isHowToFishPopupOpened && isHowToFishPopupClosed; }
    void OnHowToFishPopupOpen(const HowToFishPopupOpened& e);
    void OnHowToFishPopupClose(const HowToFishPopupClosed& e);

    bool isHowToFishPopupOpened = false;
    bool isHowToFishPopupClosed = false;

protected:
    void OnDestroy() override;
};
