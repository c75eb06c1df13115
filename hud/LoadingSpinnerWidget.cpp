/*
 * Turns party, server join and connection events into the state of a loading overlay. isConnecting
 * links the handlers: while it is set, a matchmaking update keeps the connecting message and no
 * cancel button. Joining a server or losing the service sets it; a connection result or a restored
 * service clears it.
 */
#include "hud/LoadingSpinnerWidget.h"

#include "core/EventManager.h"
#include "core/localization/LocalizationService.h"
#include "online/LiveService.h"
#include "platform/engine/GameObject.h"

void LoadingSpinnerWidget::SetText(const std::string& text) {
    message = TranslateOrKey(text);
    if (ui::Text* label = messageLabel.Get()) label->SetText(message);
}

void LoadingSpinnerWidget::SetCancelButtonActive(bool active) {
    cancelButtonActive = active;
    if (engine::GameObject* g = cancelMatchmakingButton.Get()) g->SetActive(active);
}

void LoadingSpinnerWidget::OnInit() {
    UIWidget::OnInit();
    ListenAll(true);
}

// listening_ guards against repeated calls: a second add does not subscribe twice. It changes only
// after the bus was reached, so an add that found no bus can be tried again.
void LoadingSpinnerWidget::ListenAll(bool add) {
    if (add == listening_) return;
    if (!add && !Singleton<EventManager>::HasInstance()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    if (add) {
        bus->AddListener(this, &LoadingSpinnerWidget::OnPartyDataUpdated);
        bus->AddListener(this, &LoadingSpinnerWidget::OnServerJoin);
        bus->AddListener(this, &LoadingSpinnerWidget::OnConnectionStatus);
        bus->AddListener(this, &LoadingSpinnerWidget::OnConnected);
        bus->AddListener(this, &LoadingSpinnerWidget::OnDisconnected);
    } else {
        bus->RemoveListener(this, &LoadingSpinnerWidget::OnPartyDataUpdated);
        bus->RemoveListener(this, &LoadingSpinnerWidget::OnServerJoin);
        bus->RemoveListener(this, &LoadingSpinnerWidget::OnConnectionStatus);
        bus->RemoveListener(this, &LoadingSpinnerWidget::OnConnected);
        bus->RemoveListener(this, &LoadingSpinnerWidget::OnDisconnected);
    }
    listening_ = add;
}

void LoadingSpinnerWidget::OnDestroy() {
    UIWidget::OnDestroy();
    ListenAll(false);
}

void LoadingSpinnerWidget::OnHidden() {
    UIWidget::OnHidden();
    // Resets the button for the next showing, since the connecting paths switch it off.
    SetCancelButtonActive(true);
}

// Missing party data changes nothing. In state "ingame" the overlay stays as it is; states other
// than "matchmaking" and "ingame" hide it.
void LoadingSpinnerWidget::OnPartyDataUpdated(const LivePartyDataUpdatedEvent& e) {
    if (!e.partyData) return;
    const std::string& state = e.partyData->state;
    if (state == "matchmaking") {
        SetText(isConnecting ? "connecting" : "loading_matchmaking");
        SetCancelButtonActive(!isConnecting);
        Show(false);
    } else if (state != "ingame") {
        Hide(false);
    }
}

void LoadingSpinnerWidget::ShowConnecting() {
    isConnecting = true;
    SetText("connecting");
    SetCancelButtonActive(false);
    Show(false);
}

void LoadingSpinnerWidget::OnServerJoin(const LivePartyServerJoinEvent&) { ShowConnecting(); }
void LoadingSpinnerWidget::OnDisconnected(const LiveServiceDisconnectedEvent&) { ShowConnecting(); }

void LoadingSpinnerWidget::OnConnectionStatus(const ConnectionStatusEvent& e) {
    isConnecting = false;
    SetCancelButtonActive(false);
    // On success the overlay stays up, without its cancel button, until another event hides it.
    if (!e.success) Hide(false);
}

void LoadingSpinnerWidget::OnConnected(const LiveServiceConnectedEvent&) {
    isConnecting = false;
    SetCancelButtonActive(false);
    Hide(false);
}

// Needs party data and a local party leader, else the press is ignored. The overlay is not hidden
// here; a later party update can do that.
void LoadingSpinnerWidget::OnTriggerCancelMatchmaking() {
    if (!Singleton<LiveService>::HasInstance()) return;
    LiveService* live = LiveService::Instance();
    if (live && live->GetPartyData() && live->IsPartyPlayerLeader()) live->CancelMatchmaking();
}
