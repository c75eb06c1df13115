/*
 * Fills the invite popup with one row per friend and keeps it current while the popup is open.
 * OnOpen subscribes to party and friends events and draws once; each event that carries data
 * redraws the whole list through UpdateView. Rows are built on demand and reused, then sorted by
 * presence. OnClose and OnDestroy both unsubscribe, and the listening_ flag makes the second call
 * do nothing.
 */
#include "frontend/InviteToPartyPopup.h"

#include <algorithm>

#include "core/EventManager.h"
#include "frontend/HUDInviteToPartyEntry.h"
#include "online/LiveService.h"

void InviteToPartyPopup::Listen(bool on) {
    // Repeated calls with the same state stop here, so no handler is added or removed twice.
    if (on == listening_) return;
    if (!on && !Singleton<EventManager>::HasInstance()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    if (on) {
        bus->AddListener(this, &InviteToPartyPopup::OnPartyDataUpdated);
        bus->AddListener(this, &InviteToPartyPopup::OnFriendsDataUpdated);
    } else {
        bus->RemoveListener(this, &InviteToPartyPopup::OnPartyDataUpdated);
        bus->RemoveListener(this, &InviteToPartyPopup::OnFriendsDataUpdated);
    }
    listening_ = on;
}

void InviteToPartyPopup::OnOpen() {
    UIPopup::OnOpen();
    Listen(true);
    UpdateView();
}

void InviteToPartyPopup::OnClose() {
    UIPopup::OnClose();
    Listen(false);
}

void InviteToPartyPopup::OnDestroy() {
    UIPopup::OnDestroy();
    Listen(false);
}

void InviteToPartyPopup::OnFriendsDataUpdated(const LiveFriendsUpdatedEvent& e) {
    if (e.friends) UpdateView();
}

void InviteToPartyPopup::OnPartyDataUpdated(const LivePartyDataUpdatedEvent& e) {
    if (e.partyData) UpdateView();
}

void InviteToPartyPopup::ResetEntries() {
    for (auto& entry : inviteToPartyEntries)
        if (HUDInviteToPartyEntry* row = entry.Get()) row->ResetEntry();
}

void InviteToPartyPopup::UpdateView() {
    LiveService* live = Singleton<LiveService>::HasInstance() ? LiveService::Instance() : nullptr;
    std::vector<ApiFriend> friends = live && live->GetFriends() ? *live->GetFriends() : std::vector<ApiFriend>{};
    // Cleared before the empty check, so rows left from a longer list do not keep showing old
    // friends.
    ResetEntries();
    if (friends.empty()) {
        if (engine::GameObject* none = noFriends.Get()) none->SetActive(true);
        return;
    }
    if (engine::GameObject* none = noFriends.Get()) none->SetActive(false);
    for (size_t i = 0; i < friends.size(); ++i) {
        HUDInviteToPartyEntry* row = i < inviteToPartyEntries.size() ? inviteToPartyEntries[i].Get() : nullptr;
        if (i >= inviteToPartyEntries.size()) {
            engine::Transform* parent = friendsContainer.Get();
            row = parent && inviteToPartyEntry ? inviteToPartyEntry(*parent) : nullptr;
            // A null row is stored too, which keeps index i in step with the friends; the next
            // line then skips it.
            inviteToPartyEntries.emplace_back(row);
        }
        if (!row) continue;
        row->SetData(friends[i]);
        row->UpdateView();
    }
    // Lower status values come first and a missing row counts as offline. The stable sort leaves
    // friends of equal status in their previous order.
    std::stable_sort(inviteToPartyEntries.begin(), inviteToPartyEntries.end(), [](const auto& a, const auto& b) {
        auto status = [](const engine::Ref<HUDInviteToPartyEntry>& r) {
            return r.Get() ? static_cast<int>(r->PlayerStatus()) : static_cast<int>(PlayerStatusEnum::offline);
        };
        return status(a) < status(b);
    });
    // Sorting the vector does not move the objects on screen, so each row's sibling index is set
    // to its new position.
    for (size_t i = 0; i < inviteToPartyEntries.size(); ++i)
        if (HUDInviteToPartyEntry* row = inviteToPartyEntries[i].Get())
            row->GetTransform().SetSiblingIndex(static_cast<int>(i));
}
