/*
 * Opens a confirmation popup on a click and disconnects the client from the popup's confirm
 * callback.
 */
#include "hud/HUDLeaveMatch.h"

#include "core/EventManager.h"
#include "core/localization/LocalizationService.h"
#include "match/GameClient.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupEvents.h"

void HUDLeaveMatch::OnStart() {
    leaveButton = GetGameObject().GetComponent<ui::Button>();
    engine::Ref<HUDLeaveMatch> self(this);
    if (ui::Button* b = leaveButton.Get())
        b->onClick.AddListener([self] {
            if (HUDLeaveMatch* l = self.Get()) l->ShowConfirmation();
        });
}

void HUDLeaveMatch::ShowConfirmation() {
    PopupConfirmationEvent e;
    e.popupType = PopupType::Confirmation;
    e.confirmButtonText = TranslateOrKey(TID_LEAVE);
    e.cancelButtonText = TranslateOrKey(TID_CANCEL);
    e.description = TranslateOrKey(TID_LEAVE_CONFIRMATION);
    // Captures nothing and looks the client up when it runs, so it doesn't depend on this
    // component still existing.
    e.onConfirm = [] {
        if (GameClient* client = GameClient::Instance()) client->Disconnect();
    };
    RaiseEvent(e);
}
