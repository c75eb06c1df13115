/*
 * Keeps the lobby's rows for the other players and turns their buttons into a kick confirmation or
 * a friend request. UpdateEntries first detaches the existing rows, then fills rows from the
 * runner's players and ends with SortEntries. Kicking goes through two events: one opens the
 * popup, and its confirm callback triggers the kick itself.
 */
#include "hud/HUDLobbyPlayersList.h"

#include <algorithm>
#include <cstdint>

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "core/input/InputEvents.h"
#include "core/localization/LocalizationService.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "online/LiveService.h"
#include "online/LiveServiceEvents.h"
#include "online/UserService.h"
#include "ui/PopupEvents.h"
#include "ui/PopupMessageService.h"

void HUDLobbyPlayersList::OnInit() {
    UIComponent::OnInit();
    // Read once here; without the entry template no row can be made, and UpdateEntries returns at
    // once.
    hasTemplate_ = engine::Engine::Current().HasTemplate(kEntry);
    if (hasTemplate_) UpdateEntries();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDLobbyPlayersList::OnPlayerFound);
        events->AddListener(this, &HUDLobbyPlayersList::OnPlayerGone);
        events->AddListener(this, &HUDLobbyPlayersList::OnFriendsUpdated);
        events->AddListener(this, &HUDLobbyPlayersList::OnLocalPlayerUpdated);
    }
}

void HUDLobbyPlayersList::OnDestroy() {
    UIComponent::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDLobbyPlayersList::OnPlayerFound);
        events->RemoveListener(this, &HUDLobbyPlayersList::OnPlayerGone);
        events->RemoveListener(this, &HUDLobbyPlayersList::OnFriendsUpdated);
        events->RemoveListener(this, &HUDLobbyPlayersList::OnLocalPlayerUpdated);
    }
}

void HUDLobbyPlayersList::UpdateEntries() {
    GameRunner* runner = GameRunner::Current();
    if (!runner || runner->Players().empty() || !hasTemplate_) return;
    // Clearing the rows first keeps one from going on showing a player who has left since the last
    // refresh.
    for (auto& row : playerEntries)
        if (HUDPlayerListLobbyEntry* r = row.Get()) r->InitializeEntry(nullptr, nullptr, nullptr);
    auto kick = [this](GamePlayer* p) { OnTriggerKick(p); };
    auto add = [this](GamePlayer* p) { OnTriggerAdd(p); };
    size_t i = 0;
    for (const auto& [id, ref] : runner->Players()) {
        const size_t index = i++;
        GamePlayer* p = ref.Get();
        // Skips players whose object is gone and the local player, who gets no row among the
        // others.
        if (!p || LocalPlayerView::Current().Is(p)) continue;
        HUDPlayerListLobbyEntry* row = index < playerEntries.size() ? playerEntries[index].Get() : nullptr;
        if (!row) {
            // Without an assigned parent, new rows go directly under this component.
            engine::Transform* parent = playersListParent ? playersListParent.Get() : &GetTransform();
            row = engine::Engine::Current().Instantiate<HUDPlayerListLobbyEntry>(kEntry, parent);
            if (!row) continue;
            playerEntries.emplace_back(row);
        }
        row->InitializeEntry(p, kick, add);
    }
    SortEntries();
}

void HUDLobbyPlayersList::SortEntries() {
    // Dead references must go first, because the comparison and the loop below use the rows
    // without a null check.
    std::erase_if(playerEntries, [](const engine::Ref<HUDPlayerListLobbyEntry>& r) { return !r; });
    // Rows that can be added as friends come first, and the stable sort keeps the order within
    // both groups. If only B and D of A, B, C, D can be added, the result is B, D, A, C.
    std::stable_sort(playerEntries.begin(), playerEntries.end(),
                     [](const auto& a, const auto& b) { return a->CanBeAdded() && !b->CanBeAdded(); });
    // The sibling index carries the sorted order over to the objects on screen.
    for (size_t i = 0; i < playerEntries.size(); ++i)
        playerEntries[i]->GetTransform().SetSiblingIndex(static_cast<int>(i));
}

void HUDLobbyPlayersList::OnTriggerKick(const GamePlayer* player) {
    if (!player || !Singleton<EventManager>::HasInstance()) return;
    auto* events = EventManager::Instance();
    if (!events) return;
    // The id is copied because the popup may be confirmed much later, when the player object might
    // no longer exist.
    const uint8_t targetId = player->id;
    PopupConfirmationEvent e;
    e.popupType = PopupType::Confirmation;
    e.description = TranslateOrKey("kick_confirmation", player->name);
    e.onConfirm = [targetId] {
        // For the same reason the event manager is looked up again at that moment instead of being
        // captured.
        if (!Singleton<EventManager>::HasInstance()) return;
        InputKickPlayerEvent kick;
        kick.targetId = targetId;
        if (auto* bus = EventManager::Instance()) bus->Trigger(kick);
    };
    events->Trigger(e);
}

void HUDLobbyPlayersList::OnTriggerAdd(const GamePlayer* player) {
    if (!player) return;
    auto* users = Singleton<UserService>::HasInstance() ? UserService::Instance() : nullptr;
    auto* live = Singleton<LiveService>::HasInstance() ? LiveService::Instance() : nullptr;
    auto* popups = PopupMessageService::Instance();
    // A request needs both a logged-in user and a live connection; lacking either gives the same
    // general error.
    if (!users || !users->IsLoggedIn() || !live || !live->IsConnected()) {
        if (popups) popups->ShowError(TranslateOrKey("error_ocurred"));
        return;
    }
    // The request is addressed by friend code, so a player without one gets a message and nothing
    // is sent.
    if (player->friendCode.empty()) {
        if (popups) popups->ShowMessage(TranslateOrKey("invalid_friend_code_message"));
        return;
    }
    if (Singleton<AudioManager>::HasInstance())
        if (auto* audio = AudioManager::Instance()) audio->Play("Sounds/UI/SFX_InviteSent", AudioType::Effect, 1);
    if (popups) popups->ShowMessage(TranslateOrKey("friend_request_sent_message"));
    live->SendFriendRequest(player->friendCode);
}
