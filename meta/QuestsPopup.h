#pragma once
// The quests popup, opened by the fishing HUD's quests button.
#include "ui/PopupRequests.h"
#include "ui/UIPopup.h"

class QuestsPopup : public UIPopupOf<PopupQuestsEvent> {
public:
    void SetPopup(const PopupQuestsEvent& e) override;
};
