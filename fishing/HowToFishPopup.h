#pragma once
// The fishing guide. Every show and every hide is announced, a hide even when already hidden.
#include "ui/UIPopup.h"

struct ForceHideHowToFishPopup;

class HowToFishPopup : public UIPopup {
public:
    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

protected:
    void OnPopupUpdate() override {}
    void OnDestroy() override;

private:
    void OnForceHideHowToFishPopup(const ForceHideHowToFishPopup&) { Hide(false); }
};
