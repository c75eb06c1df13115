/*
 * Runs a login through the chosen provider and closes once a user record is there. LoginWith
 * starts the provider, whose key is exchanged for a user through the API service; that user goes
 * to the user service, and a user event hides the popup as well. If the login opened a browser,
 * its launch serial is remembered and OnPopupUpdate polls the outcome, showing the address for
 * copying when the launch failed. Callbacks that touch the popup hold a reference, as it may be
 * gone when they arrive.
 */
#include "frontend/LoginPopup.h"

#include "core/App.h"
#include "core/EventManager.h"
#include "core/Logger.h"
#include "hud/AppFlags.h"
#include "online/ApiService.h"
#include "online/UserService.h"
#include "online/ZeltLoginSdk/DiscordProvider.h"
#include "online/ZeltLoginSdk/LoginService.h"
#include "core/CopyAndPasteService.h"
#include "core/localization/LocalizationService.h"
#include "ui/PopupMessageService.h"
#include "ui/utilities/OpenURL.h"

namespace {

void ShowError(const std::string& message) {
    if (PopupMessageService* toasts = PopupMessageService::Instance()) toasts->ShowError(message);
}

bool DiscordHasToken() {
    // Asked first, so that merely drawing the popup does not call for a login service that is not
    // there.
    if (!Singleton<ZeltLoginSdk::LoginService>::HasInstance()) return false;
    auto* login = ZeltLoginSdk::LoginService::Instance();
    auto* discord = login ? dynamic_cast<ZeltLoginSdk::DiscordProvider*>(login->GetProvider("discord")) : nullptr;
    return discord && discord->HasAccessToken();
}

// An address has no spaces to wrap at: lines are cut where the next character would pass the
// label's width.
std::string BrokenAtWidth(const ui::Text& label, const std::string& text) {
    auto* rt = label.GetRectTransform();
    const float width = rt ? rt->GetRect().width : 0;
    // Without a known width there is nothing to cut against, and the text is returned whole.
    if (width <= 0) return text;
    std::string out, line;
    for (size_t i = 0; i < text.size();) {
        // Takes a whole UTF-8 character: bytes of the form 10xxxxxx continue the one before. For
        // C3 A9, A9 & C0 is 80, so n becomes 2 and the pair is not split.
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        const std::string next = text.substr(i, n);
        // A line needs at least one character before it is cut, so a character wider than the
        // label still gets placed. With room for 10 equal characters, 25 become lines of 10, 10
        // and 5.
        if (!line.empty() && label.WidthOf(line + next) > width) {
            out += line + '\n';
            line.clear();
        }
        line += next;
        i += n;
    }
    return out + line;
}

}  // namespace

void LoginPopup::OnInit() {
    UIPopupOf<PopupLoginEvent>::OnInit();
    if (UIComponent* plain = discordNormal.Get()) plain->Hide(true);
    if (UIComponent* notice = browserNotice.Get()) notice->Hide(true);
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
    // A request can start the Discord login straight away, without a click.
    if (e.triggerDiscord) OnTriggerDiscord();
}

void LoginPopup::OnUserUpdated(const UserUpdatedEvent& e) {
    if (e.user) Hide(false);
}

void LoginPopup::OnPopupUpdate() {
    // Zero means nothing is watched. A different serial means another launch has replaced ours, so
    // its outcome is ignored; a pending one is looked at again on the next update.
    if (watchedLaunch_ != 0) {
        const OpenURL::Launch launch = OpenURL::LastLaunch();
        if (launch.serial != watchedLaunch_) {
            watchedLaunch_ = 0;
        } else if (launch.outcome != OpenURL::Outcome::Pending) {
            watchedLaunch_ = 0;
            if (launch.outcome == OpenURL::Outcome::Failed && !launch.url.empty()) ShowBrowserNotice(launch.url);
        }
    }
    UIComponent* plain = discordNormal.Get();
    UIComponent* embed = discordEmbedOption.Get();
    if (DiscordHasToken()) {
        if (plain) plain->Hide(false);
        if (embed) embed->Show(false);
    } else {
        if (embed) embed->Hide(false);
        if (plain) plain->Hide(false);
    }
    // Inside the Discord embed the other providers' buttons are hidden.
    if (AppFlags::IsInDiscordEmbed()) {
        for (UIComponent* other : {zeltButton.Get(), googleButton.Get(), facebookButton.Get()})
            if (other) other->Hide(false);
    }
}

void LoginPopup::LoginWith(const std::string& providerId) {
    if (App* app = AppFlags::Running()) app->SetShouldSendToLoginService(true);
    auto* login = ZeltLoginSdk::LoginService::Instance();
    if (!login) return;
    HideBrowserNotice();
    // Login may or may not open a browser. Comparing the serial before and after tells: 4 then 5
    // means launch 5 is watched, 4 then 4 means none.
    const uint64_t before = OpenURL::LastLaunch().serial;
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
                    // The user is set before the rewards are fetched, and both happen even if the
                    // popup has been destroyed meanwhile.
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
    const uint64_t after = OpenURL::LastLaunch().serial;
    watchedLaunch_ = after != before ? after : 0;
}

void LoginPopup::ShowBrowserNotice(const std::string& address) {
    // Kept without the line breaks put in for the label, so the copied address is in one piece.
    shownAddress_ = address;
    if (ui::Text* label = browserAddress.Get()) label->SetText(BrokenAtWidth(*label, address));
    if (UIComponent* notice = browserNotice.Get()) notice->Show(false);
}

void LoginPopup::CopyBrowserAddress() {
    if (shownAddress_.empty()) return;
    if (CopyAndPasteService* clipboard = CopyAndPasteService::Instance()) clipboard->CopyToClipboard(shownAddress_);
    if (PopupMessageService* toasts = PopupMessageService::Instance())
        toasts->ShowMessage(TranslateOrKey("copied_to_clipboar"));
}

void LoginPopup::HideBrowserNotice() {
    // Dropping the watch as well keeps an earlier launch that fails late from bringing the notice
    // back.
    watchedLaunch_ = 0;
    if (UIComponent* notice = browserNotice.Get()) notice->Hide(true);
}
