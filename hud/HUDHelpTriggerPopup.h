#pragma once
// The in-match help button: opens the help popup of the current game mode.
#include <vector>

#include "hud/GameModeHelpPopupPair.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/PopupType.h"

class HUDHelpTriggerPopup : public engine::Component {
public:
    // The popup type the click opens now.
    PopupType CurrentPopupType() const;
    void OnShowPopup();

    PopupType defaultHelpPopup = PopupType::HowToPlay;
    std::vector<GameModeHelpPopupPair> gameModeHelpPopupPairs;
    engine::Ref<ui::Button> button;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    int clickListener_ = 0;
};
