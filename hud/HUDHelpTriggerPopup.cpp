/*
 * On a click, picks the help popup for the running match's mode and raises it as a ShowPopupEvent.
 */
#include "hud/HUDHelpTriggerPopup.h"

#include "core/EventManager.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupEvents.h"

void HUDHelpTriggerPopup::OnStart() {
    if (!button) button = GetGameObject().GetComponent<ui::Button>();
    if (ui::Button* b = button.Get()) {
        engine::Ref<HUDHelpTriggerPopup> self(this);
        clickListener_ = b->onClick.AddListener([self] {
            if (auto* h = self.Get()) h->OnShowPopup();
        });
    }
}

void HUDHelpTriggerPopup::OnDestroy() {
    // A zero id means that OnStart registered no listener, so there is nothing to remove.
    if (ui::Button* b = button.Get(); b && clickListener_) b->onClick.RemoveListener(clickListener_);
}

PopupType HUDHelpTriggerPopup::CurrentPopupType() const {
    if (GameRunner* runner = GameRunner::Current()) {
        // The first pair with the current mode wins; without a runner or a matching pair the
        // default popup is used.
        for (const auto& pair : gameModeHelpPopupPairs)
            if (pair.gameMode == runner->Mode()) return pair.popupType;
    }
    return defaultHelpPopup;
}

void HUDHelpTriggerPopup::OnShowPopup() {
    ShowPopupEvent e;
    e.popupType = CurrentPopupType();
    RaiseEvent(e);
}
