#include "frontend/LoginPopup.h"

#include "core/App.h"
#include "core/EventManager.h"
#include "core/Logger.h"
#include "frontend/AppFlags.h"
#include "online/ApiService.h"
#include "online/UserService.h"
#include "online/ZeltLoginSdk/DiscordProvider.h"
#include "online/ZeltLoginSdk/LoginService.h"
#include "ui/PopupMessageService.h"

namespace {

void ShowError(const std::string& message) {
    if (PopupMessageService* toasts = PopupMessageService::Instance()) toasts->ShowError(message);
}

bool DiscordHasToken() {
    if (!Singleton<ZeltLoginSdk::LoginService>::HasInstance()) return false;
    auto* login = ZeltLoginSdk::LoginService::Instance();
    auto* discord = login ? dynamic_cast<ZeltLoginSdk::DiscordProvider*>(login->GetProvider("discord")) : nullptr;
    return discord && discord->HasAccessToken();
}

}  // namespace

void LoginPopup::OnInit() {
    UIPopupOf<PopupLoginEvent>::OnInit();
    if (UIComponent* plain = discordNormal.Get()) plain->Hide(true);
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &LoginPopup::OnUserUpdated);
        listening_ = true;
    }
}

void LoginPopup::OnDestroy() {
    UIPopupOf<PopupLoginEvent>::OnDestroy();
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &LoginPopup::OnUserUpdated);
    listening_ = false;
}

void LoginPopup::SetPopup(const PopupLoginEvent& e) {
    if (e.triggerDiscord) OnTriggerDiscord();
}

void LoginPopup::OnUserUpdated(const UserUpdatedEvent& e) {
    if (e.user) Hide(false);
}

void LoginPopup::OnPopupUpdate() {
    UIComponent* plain = discordNormal.Get();
    UIComponent* embed = discordEmbedOption.Get();
    if (DiscordHasToken()) {
        if (plain) plain->Hide(false);
        if (embed) embed->Show(false);
    } else {
        if (embed) embed->Hide(false);
        if (plain) plain->Hide(false);
    }
    if (AppFlags::IsInDiscordEmbed()) {
        for (UIComponent* other : {zeltButton.Get(), googleButton.Get(), facebookButton.Get()})
            if (other) other->Hide(false);
    }
}

void LoginPopup::LoginWith(const std::string& providerId) {
    if (App* app = AppFlags::Running()) app->SetShouldSendToLoginService(true);
    auto* login = ZeltLoginSdk::LoginService::Instance();
    if (!login) return;
    engine::Ref<LoginPopup> self(this);
    login->Login(
        providerId,
        [self](const std::string& userKey) {
            ApiService* api = ApiService::Instance();
            if (!api) return;
            api->GetUser(
                userKey,
                [self](const ApiGetUserResponse& answer) {
                    UserService* users = UserService::Instance();
                    if (users && answer.user) users->SetUser(*answer.user, true);
                    if (users) users->FetchClaimableRewards();
                    if (LoginPopup* popup = self.Get()) popup->Hide(false);
                },
                [](const ApiError& error) {
                    Logger::Error("Login attempt failed during verification: {0}", error.message);
                    ShowError(error.message);
                });
        },
        [](const std::string& error) {
            Logger::Error("Login attempt failed: {0}", error);
            ShowError(error);
        });
}
