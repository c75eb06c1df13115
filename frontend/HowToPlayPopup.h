#pragma once
// The how-to-play popup: its content is layout only.
#include "ui/UIPopup.h"

class HowToPlayPopup : public UIPopup {
protected:
    void OnPopupUpdate() override {}
};
