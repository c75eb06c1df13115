/*
 * Puts a login check between a button's click and its action: a guest's click raises a popup
 * event, and a signed-in user's click invokes OnClickedLoggedIn.
 */
#include "frontend/UIButtonGuestBlocker.h"

#include "core/EventManager.h"
#include "online/UserService.h"
#include "ui/PopupEvents.h"

void UIButtonGuestBlocker::OnInit() {
    UIComponent::OnInit();
    mButton = GetGameObject().GetComponent<ui::Button>();
    engine::Ref<UIButtonGuestBlocker> self(this);
    if (ui::Button* b = mButton.Get())
        b->onClick.AddListener([self] {
            if (UIButtonGuestBlocker* blocker = self.Get()) blocker->OnClick();
        });
}

void UIButtonGuestBlocker::OnClick() {
    // With no user service the login state is unknown, so the click does nothing at all.
    if (!Singleton<UserService>::HasInstance()) return;
    UserService* users = UserService::Instance();
    if (!users) return;
    if (!users->IsLoggedIn()) {
        ShowPopupEvent e;
        e.popupType = PopupType::GuestBlocker;
        RaiseEvent(e);
        return;
    }
    OnClickedLoggedIn.Invoke();
}
