/*
 * While the popup is open it listens for the Enter event, which runs the same submit method as
 * OnTriggerAddFriend. That method checks login and connection first, then the typed code, and at
 * last hands the code to LiveService and hides the popup. Subscribing and unsubscribing both go
 * through Listen.
 */
#include "frontend/AddFriendPopup.h"

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "core/audio/AudioManager.h"
#include "core/localization/LocalizationService.h"
#include "frontend/FriendRowHelpers.h"
#include "online/LiveService.h"
#include "online/UserService.h"
#include "ui/PopupMessageService.h"

void AddFriendPopup::Listen(bool on) {
    if (on == listening_) return;
    // On removal the manager is looked for before Instance() is called, so closing down after it
    // has gone ends here.
    if (!on && !Singleton<EventManager>::HasInstance()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    if (on)
        bus->AddListener(this, &AddFriendPopup::OnInputEnterEvent);
    else
        bus->RemoveListener(this, &AddFriendPopup::OnInputEnterEvent);
    listening_ = on;
}

void AddFriendPopup::OnOpen() {
    UIPopup::OnOpen();
    Listen(true);
    if (ui::InputField* input = friendCodeInput.Get()) input->ActivateInputField();
}

void AddFriendPopup::OnClose() {
    UIPopup::OnClose();
    // The listener is removed in a deferred call, not during the close itself. By then the popup
    // may have been destroyed, which the Ref detects, or opened again, in which case the
    // visibility test keeps it subscribed.
    engine::Ref<AddFriendPopup> self(this);
    if (TimeManager* time = TimeManager::Instance()) {
        time->Defer([self] {
            if (AddFriendPopup* p = self.Get(); p && !p->IsVisible()) p->Listen(false);
        });
    }
}

void AddFriendPopup::OnDestroy() {
    UIPopup::OnDestroy();
    Listen(false);
}

void AddFriendPopup::OnTriggerAddFriend() {
    UserService* users = UserService::Instance();
    LiveService* live = Singleton<LiveService>::HasInstance() ? LiveService::Instance() : nullptr;
    if (!users || !users->IsLoggedIn() || !live || !live->IsConnected()) {
        if (PopupMessageService* toasts = PopupMessageService::Instance())
            toasts->ShowError(TranslateOrKey("error_ocurred"));
        return;
    }
    ui::InputField* input = friendCodeInput.Get();
    if (!input) return;
    const std::string code = input->GetText();
    if (code.empty()) {
        FriendRowHelpers::Toast("invalid_friend_code_message");
        input->ActivateInputField();
        return;
    }
    // The comparison is exact, so a code that differs in case from the user's own passes this
    // check.
    if (code == users->GetFullUsername()) {
        FriendRowHelpers::Toast("own_code_message");
        input->ActivateInputField();
        return;
    }
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Sounds/UI/SFX_InviteSent", AudioType::Effect, 1.0f);
    FriendRowHelpers::Toast("friend_request_sent_message");
    live->SendFriendRequest(code);
    Hide(false);
}
