#pragma once
// The login popup: one button per provider of the login SDK; the key a provider returns is
// turned into the user record, then the popup closes.
#include <string>

#include "online/UserUpdatedEvent.h"
#include "platform/engine/Ref.h"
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

    void OnInit() override;
    void SetPopup(const PopupLoginEvent& e) override;
    void OnTriggerDiscord() { LoginWith("discord"); }
    void OnTriggerZeltcorp() { LoginWith("zelt"); }
    void OnTriggerFacebook() { LoginWith("facebook"); }
    void OnTriggerGoogle() { LoginWith("google"); }

protected:
    void OnPopupUpdate() override;
    void OnDestroy() override;

private:
    void LoginWith(const std::string& providerId);
    void OnUserUpdated(const UserUpdatedEvent& e);
    bool listening_ = false;
};
