#pragma once
// Small popups whose content is layout only: the alpha-test notice, the guest's actions and
// how to play.
#include "ui/UIPopup.h"

class AlphaTestPopup : public UIPopup {
protected:
    void OnPopupUpdate() override {}
};

class GuestActionsPopup : public UIPopup {
protected:
    void OnPopupUpdate() override {}
};
