/*
 * Starts public matchmaking or a private lobby from two buttons, both through Request. Matchmaking
 * needs a party, so without one Request creates it, remembers the wanted mode in isPublic or
 * isPrivate, and OnPartyDataUpdated repeats the request once the party arrives. Party updates also
 * decide whether the buttons can be pressed. Developer server joins skip this path and raise an
 * event directly.
 */
#include "frontend/SearchMatchmakingPopup.h"

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "core/input/InputService.h"
#include "core/localization/LocalizationService.h"
#include "frontend/MainMenuWidget.h"
#include "hud/PartyModeStarter.h"
#include "online/ApiService.h"
#include "online/LiveService.h"
#include "ui/PopupMessageService.h"

namespace {
// An unknown code is returned unchanged, so the region tip still has something to show.
std::string NameOf(const std::vector<std::pair<std::string, std::string>>& table, const std::string& code) {
    for (const auto& [key, value] : table)
        if (key == code) return value;
    return code;
}
}  // namespace

void SearchMatchmakingPopup::OnInit() {
    UIPopup::OnInit();
    // The buttons' handlers hold a reference, so a click after the popup is gone does nothing.
    engine::Ref<SearchMatchmakingPopup> self(this);
    if (ui::Button* b = matchmakingButton.Get())
        b->onClick.AddListener([self] {
            if (SearchMatchmakingPopup* p = self.Get()) p->OnTriggerMatchmaking();
        });
    if (ui::Button* b = privateLobbyButton.Get())
        b->onClick.AddListener([self] {
            if (SearchMatchmakingPopup* p = self.Get()) p->OnTriggerHostLobby();
        });
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &SearchMatchmakingPopup::OnPartyDataUpdated);
        listening_ = true;
    }
}

void SearchMatchmakingPopup::OnDestroy() {
    UIPopup::OnDestroy();
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance())
            bus->RemoveListener(this, &SearchMatchmakingPopup::OnPartyDataUpdated);
    listening_ = false;
}

void SearchMatchmakingPopup::SetButtonsInteractable(bool interactable) {
    if (ui::Button* b = matchmakingButton.Get()) b->interactable = interactable;
    if (ui::Button* b = privateLobbyButton.Get()) b->interactable = interactable;
}

void SearchMatchmakingPopup::OnTriggerMatchmaking() { Request("core", isPublic); }
void SearchMatchmakingPopup::OnTriggerHostLobby() { Request("private", isPrivate); }

// Three cases follow: no party yet, so one is created; the user leads the party, so matchmaking
// starts; someone else leads, so only a notice is shown. The flag marks a request of this mode
// still waiting for its party, and a second click is ignored until then.
void SearchMatchmakingPopup::Request(const char* mode, bool& flag) {
    if (flag) return;
    if (Singleton<LiveService>::HasInstance()) {
        LiveService* live = LiveService::Instance();
        if (live && !live->GetPartyData()) {
            live->CreateParty();
            // Hosting without a party sets isPrivate and isCreatingParty here; the next party
            // update clears both and calls OnTriggerHostLobby again, which now finds a party and
            // takes a branch below.
            isCreatingParty = true;
            flag = true;
            SetButtonsInteractable(false);
        } else if (live && live->IsPartyPlayerLeader()) {
            // Checked before anything is sent, so a party with mixed versions keeps its mode and
            // does not start matchmaking.
            if (live->GetPartyData()->HasVersionMismatch()) {
                OnPartyMismatchVersion();
                return;
            }
            // The mode goes first so that matchmaking starts with it already set.
            live->SetPartyMode(mode);
            live->StartMatchmaking();
            SetButtonsInteractable(false);
        } else if (live) {
            PartyModeStarter::ShowNotLeader();
        }
    }
    if (InputService* input = InputService::Instance()) input->SetIsPopupOpen(false);
}

void SearchMatchmakingPopup::OnPartyDataUpdated(const LivePartyDataUpdatedEvent& e) {
    if (!e.partyData) return;
    // With no creation pending, the update only sets the buttons: usable while the party is
    // "waiting", blocked in any other state.
    if (!isCreatingParty) {
        SetButtonsInteractable(e.partyData->state == "waiting");
    } else if (isPrivate) {
        // Cleared before the repeat, because Request returns at once while the flag is set.
        isPrivate = false;
        isCreatingParty = false;
        OnTriggerHostLobby();
        SetButtonsInteractable(false);
    } else if (isPublic) {
        isPublic = false;
        isCreatingParty = false;
        OnTriggerMatchmaking();
        SetButtonsInteractable(false);
    }
    isCreatingParty = false;
}

// Moves the user to the party screen, where the slots mark outdated players, and closes this popup
// with a message saying why.
void SearchMatchmakingPopup::OnPartyMismatchVersion() {
    ChangeMainMenuScreen(MainMenuWidget::kPartyScreen);
    if (PopupMessageService* toasts = PopupMessageService::Instance()) toasts->ShowMessage(kOutdatedClient);
    Hide(true);
}

void SearchMatchmakingPopup::OnOpen() {
    UIPopup::OnOpen();
    ApiService* api = ApiService::Instance();
    // The tip names both region and language, so it is left unchanged unless both are known.
    if (api && !api->GetRegion().empty() && !api->GetLanguage().empty()) {
        if (ui::Text* tip = regionText.Get()) {
            tip->SetText(TranslateOrKey("region_tip",
                                        TranslateOrKey(NameOf(api->GetSupportedRegions(), api->GetRegion())),
                                        TranslateOrKey(NameOf(api->GetSupportedLanguages(), api->GetLanguage()))));
        }
    }
    // An earlier request may have left the buttons blocked, so each opening frees them.
    SetButtonsInteractable(true);
    if (UIComponent* join = joinLobbyUI.Get()) join->Show(false);
}

void SearchMatchmakingPopup::OnClose() {
    UIPopup::OnClose();
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Sounds/UI/UISFX_ExitPanel", AudioType::Effect, 0.25f);
    if (UIComponent* join = joinLobbyUI.Get()) join->Hide(false);
}

// Only announces the server in an event; connecting is up to whoever listens. Without the API
// service the version is sent empty.
void SearchMatchmakingPopup::JoinDeveloperServer(const std::string& hostname, const std::string& ipv4, int port) {
    LivePartyServerJoinEvent e;
    ApiService* api = ApiService::Instance();
    e.serverData.version = api ? api->GetAppVersion() : std::string();
    e.serverData.hostname = hostname;
    e.serverData.ipv4 = ipv4;
    e.serverData.port = port;
    RaiseEvent(e);
    if (InputService* input = InputService::Instance()) input->SetIsPopupOpen(false);
}

void SearchMatchmakingPopup::OnTriggerLocalhost() { JoinDeveloperServer("", "127.0.0.1", kLocalhostPort); }
void SearchMatchmakingPopup::OnTriggerStaging() { JoinDeveloperServer(kStagingHostname, kStagingIpv4, kStagingPort); }
