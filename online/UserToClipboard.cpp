/*
 * Looks up the button on its own object at creation and, on each click, reads the current user
 * afresh, so a sign-in after creation is picked up.
 */
#include "online/UserToClipboard.h"

#include "core/CopyAndPasteService.h"
#include "core/localization/LocalizationService.h"
#include "online/UserService.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupMessageService.h"

void UserToClipboard::OnCreate() {
    m_Button = GetGameObject().GetComponent<ui::Button>();
    ui::Button* button = m_Button.Get();
    if (!button) return;
    // The listener may outlive this component, so it holds a Ref and checks it on each click
    // instead of capturing a raw pointer.
    engine::Ref<UserToClipboard> self(this);
    button->onClick.AddListener([self] {
        if (UserToClipboard* u = self.Get()) u->ClopyToClipboard();
    });
}

void UserToClipboard::ClopyToClipboard() {
    UserService* users = UserService::Instance();
    auto user = users ? users->GetUser() : nullptr;
    // Guests and users without a code leave here, before the clipboard or the popup is touched.
    if (!user || !user->friend_code || user->friend_code->empty()) return;
    if (CopyAndPasteService* clipboard = CopyAndPasteService::Instance())
        clipboard->CopyToClipboard(*user->friend_code);
    if (PopupMessageService* popups = PopupMessageService::Instance())
        popups->ShowMessage(TranslateOrKey("friend_code_copied"));
}
