/*
 * Mirrors the live service's party into a row of slots and sends the user's party actions back to
 * it. The service's events replace the local partyData copy, and UpdateView then draws everything
 * from that copy. Showing the screen creates a party when there is none, waiting for the
 * connection if needed. A party without players sends a visible screen back to the main one.
 */
#include "frontend/PartyScreen.h"

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "core/audio/AudioManager.h"
#include "core/localization/LocalizationService.h"
#include "frontend/HUDPartySlot.h"
#include "frontend/MainMenuWidget.h"
#include "online/LiveService.h"
#include "ui/PopupEvents.h"

namespace {
LiveService* Live() { return Singleton<LiveService>::HasInstance() ? LiveService::Instance() : nullptr; }
}  // namespace

void PartyScreen::OnInit() {
    UIWidget::OnInit();
    partySlots.clear();
    if (engine::Transform* container = partySlotsContainer.Get()) {
        for (int i = 0; i < container->ChildCount(); ++i) {
            engine::GameObject& child = container->GetChild(i)->GetGameObject();
            // Children switched off in the layout are skipped, so the active ones decide how many
            // players can be shown.
            if (!child.ActiveSelf()) continue;
            if (auto* slot = child.GetComponent<HUDPartySlot>()) partySlots.emplace_back(slot);
        }
    }
    if (LiveService* live = Live(); live && live->IsConnected()) {
        partyData = live->GetPartyData();
        // A party of two or more still held at start is left; a party of one, or none, only
        // reports the user as online.
        if (partyData && partyData->players.size() >= 2)
            live->LeaveParty();
        else
            live->SetStatus("online");
    }
    ListenAll(true);
}

// Adds or removes the three listeners as one set. listening_ records the state, so a repeated call
// with the same value returns early and nothing is registered twice.
void PartyScreen::ListenAll(bool add) {
    if (add == listening_) return;
    // On removal the manager may already be gone, and then there is nothing left to unregister
    // from.
    if (!add && !Singleton<EventManager>::HasInstance()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    if (add) {
        bus->AddListener(this, &PartyScreen::OnPartyDataUpdated);
        bus->AddListener(this, &PartyScreen::OnPartyInviteReceived);
        bus->AddListener(this, &PartyScreen::OnLiveServiceConnected);
    } else {
        bus->RemoveListener(this, &PartyScreen::OnPartyDataUpdated);
        bus->RemoveListener(this, &PartyScreen::OnPartyInviteReceived);
        bus->RemoveListener(this, &PartyScreen::OnLiveServiceConnected);
    }
    listening_ = add;
}

void PartyScreen::OnDestroy() {
    UIWidget::OnDestroy();
    ListenAll(false);
}

void PartyScreen::Show(bool skipAnimation) {
    UIWidget::Show(skipAnimation);
    ResetView();
    LiveService* live = Live();
    if (!live) return;
    if (live->IsConnected()) {
        partyData = live->GetPartyData();
        if (partyData)
            UpdateView();
        else
            live->CreateParty();
        return;
    }
    // The wait may outlast the screen, so the callback holds a reference it can test instead of a
    // bare pointer.
    engine::Ref<PartyScreen> self(this);
    if (TimeManager* time = TimeManager::Instance()) {
        time->DelayUntil(
            [self] {
                PartyScreen* screen = self.Get();
                LiveService* service = Live();
                // Checked again because OnLiveServiceConnected may have filled partyData during
                // the wait; a second party must not be created then.
                if (screen && service && !screen->partyData) service->CreateParty();
            },
            [] {
                LiveService* service = Live();
                return service && service->IsConnected();
            });
    }
}

void PartyScreen::ResetView() {
    if (ui::Text* t = inPartyPlayText.Get()) t->GetGameObject().SetActive(false);
    for (auto& slot : partySlots)
        if (HUDPartySlot* s = slot.Get()) s->ResetEntry();
}

void PartyScreen::UpdateView() {
    // Init fills partySlots, so it has to run before the slots are read below.
    if (!HasInitialized()) Init();
    if (!partyData || partyData->players.empty()) {
        if (IsVisible()) ChangeMainMenuScreen(MainMenuWidget::kMainScreen);
        ResetView();
        return;
    }
    const auto& players = partyData->players;
    if (ui::Text* t = inPartyPlayText.Get()) t->GetGameObject().SetActive(players.size() > 1);
    if (partySlots.empty()) return;
    std::string highest;
    bool mismatch = false;
    // Each slot takes the player of the same index, and slots beyond the players are emptied: with
    // four slots and two players, slots 0 and 1 get data and slots 2 and 3 get nullopt. The first
    // version met is the yardstick, and a differing one sets mismatch.
    for (size_t i = 0; i < partySlots.size(); ++i) {
        HUDPartySlot* slot = partySlots[i].Get();
        if (i < players.size()) {
            const std::string& v = players[i].version;
            if (highest.empty()) {
                highest = v;
            } else if (v != highest) {
                mismatch = true;
                if (highest < v) highest = v;
            }
            if (slot) slot->SetApiPartyData(players[i]);
        } else if (slot) {
            slot->SetApiPartyData(std::nullopt);
        }
    }
    // This needs a second pass because the version to compare with is known only after the loop
    // above has seen the players.
    for (auto& slot : partySlots)
        if (HUDPartySlot* s = slot.Get()) s->ValidateVersionOutdated(highest);
    if (engine::GameObject* message = mismatchSessionVersionMessage.Get()) message->SetActive(mismatch);
}

void PartyScreen::OnPartyDataUpdated(const LivePartyDataUpdatedEvent& e) {
    LiveService* live = Live();
    if (e.partyData) {
        // One player alone in a party still counts as "online"; "inparty" starts at two.
        if (live) live->SetStatus(e.partyData->players.size() >= 2 ? "inparty" : "online");
        partyData = e.partyData;
    } else {
        if (live) live->SetStatus("online");
        partyData.reset();
    }
    // Must come last, since the view is drawn from partyData and not from the event.
    UpdateView();
}

void PartyScreen::OnLiveServiceConnected(const LiveServiceConnectedEvent&) {
    if (LiveService* live = Live()) partyData = live->GetPartyData();
    UpdateView();
}

void PartyScreen::OnPartyInviteReceived(const LivePartyInviteReceivedEvent& e) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Sounds/UI/SFX_InviteReceived", AudioType::Effect, 1.0f);
    PopupConfirmationEvent ask;
    ask.popupType = PopupType::Confirmation;
    ask.title = TranslateOrKey("party_invitation_received");
    ask.description = TranslateOrKey("party_invitation_from", e.inviteData.name);
    ask.cancelButtonText = TranslateOrKey("reject");
    ask.confirmButtonText = TranslateOrKey("accept");
    // The key is copied into the callback because the user may answer long after this event object
    // is gone.
    const std::string key = e.inviteData.key;
    ask.onConfirm = [key] {
        if (LiveService* live = Live()) live->JoinParty(key);
    };
    RaiseEvent(ask);
}

void PartyScreen::OnTriggerLeave() {
    // partyData is left alone here; the view follows when the party update event arrives.
    if (LiveService* live = Live()) live->LeaveParty();
}
