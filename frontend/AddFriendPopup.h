/*
 * Declares the popup whose Enter handler forwards to the public submit method, with the
 * subscription tied to opening and closing.
 */
#pragma once
// Sends a friend request for a typed friend code.
#include "core/input/InputEvents.h"
#include "platform/engine/Ref.h"
#include "platform/ui/InputField.h"
#include "ui/UIPopup.h"

class AddFriendPopup : public UIPopup {
public:
    engine::Ref<ui::InputField> friendCodeInput;

    void OnTriggerAddFriend();

protected:
    void OnOpen() override;
    void OnClose() override;
    void OnPopupUpdate() override {}
    void OnDestroy() override;

private:
    void OnInputEnterEvent(const InputEnterEvent&) { OnTriggerAddFriend(); }
    void Listen(bool on);
    // Listen compares against this flag, so repeated calls neither add nor remove the listener
    // twice.
    bool listening_ = false;
};
