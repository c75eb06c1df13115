#pragma once
// The login popup: one button per provider of the login SDK; the key a provider returns is
// turned into the user record, then the popup closes.
#include <cstdint>
#include <string>

#include "online/UserUpdatedEvent.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "ui/PopupRequests.h"
#include "ui/UIComponent.h"
#include "ui/UIPopup.h"

class LoginPopup : public UIPopupOf<PopupLoginEvent> {
public:
    engine::Ref<UIComponent> zeltButton;
    engine::Ref<UIComponent> googleButton;
    engine::Ref<UIComponent> facebookButton;
    engine::Ref<UIComponent> discordNormal;
    engine::Ref<UIComponent> discordEmbedOption;
    // Shown when no browser took the login address: a message, the address and a button that
    // copies it.
    engine::Ref<UIComponent> browserNotice;
    engine::Ref<ui::Text> browserAddress;

    void OnInit() override;
    void SetPopup(const PopupLoginEvent& e) override;
    void OnTriggerDiscord() { LoginWith("discord"); }
    void OnTriggerZeltcorp() { LoginWith("zelt"); }
    void OnTriggerFacebook() { LoginWith("facebook"); }
    void OnTriggerGoogle() { LoginWith("google"); }
    // The address shown by the notice, to the clipboard.
    void CopyBrowserAddress();
    const std::string& BrowserAddress() const { return shownAddress_; }

protected:
    void OnPopupUpdate() override;
    void OnDestroy() override;

private:
    void LoginWith(const std::string& providerId);
    void OnUserUpdated(const UserUpdatedEvent& e);
    void WatchBrowserLaunch();
    void ShowBrowserNotice(const std::string& address);
    void HideBrowserNotice();
    bool listening_ = false;
    // The browser launch of the login under way (0: none watched).
    uint64_t watchedLaunch_ = 0;
    std::string shownAddress_;
};
