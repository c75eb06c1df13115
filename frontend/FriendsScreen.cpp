/*
 * Keeps its own copies of the friends and requests lists, first taken from LiveService and later
 * replaced by events. The list and user handlers just store data and mark the screen dirty, and
 * OnUpdate does the drawing. Rendering switches the guest and member parts, refreshes the badges
 * and passes the lists to the groups. Listeners are added at init and removed on destroy, so the
 * lists keep up while the screen is hidden.
 */
#include "frontend/FriendsScreen.h"

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "frontend/HUDFriendsGroups.h"
#include "frontend/HUDNotifications.h"
#include "frontend/MainMenuWidget.h"
#include "online/LiveService.h"
#include "online/UserService.h"

void FriendsScreen::OnInit() {
    UIWidgetOf<FriendScreenFlags>::OnInit();
    // Events raised before this screen subscribed are lost to it, so the lists LiveService already
    // holds are copied here.
    if (Singleton<LiveService>::HasInstance()) {
        if (LiveService* live = LiveService::Instance()) {
            friendsList = live->GetFriends();
            friendRequestsList = live->GetFriendsRequest();
            MarkDirty(FriendScreenFlags::FriendsData);
            UpdateNotifications();
        }
    }
    ListenAll(true);
}

void FriendsScreen::ListenAll(bool add) {
    if (add == listening_) return;
    // On removal a missing manager ends the call before Instance() is reached.
    if (!add && !Singleton<EventManager>::HasInstance()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    if (add) {
        bus->AddListener(this, &FriendsScreen::OnUserUpdated);
        bus->AddListener(this, &FriendsScreen::OnFriendsUpdated);
        bus->AddListener(this, &FriendsScreen::OnFriendRequestReceived);
        bus->AddListener(this, &FriendsScreen::OnFriendRequestUpdate);
    } else {
        bus->RemoveListener(this, &FriendsScreen::OnUserUpdated);
        bus->RemoveListener(this, &FriendsScreen::OnFriendsUpdated);
        bus->RemoveListener(this, &FriendsScreen::OnFriendRequestReceived);
        bus->RemoveListener(this, &FriendsScreen::OnFriendRequestUpdate);
    }
    listening_ = add;
}

void FriendsScreen::OnDestroy() {
    UIWidgetOf<FriendScreenFlags>::OnDestroy();
    ListenAll(false);
}

void FriendsScreen::OnFriendsUpdated(const LiveFriendsUpdatedEvent& e) {
    friendsList = e.friends;
    // Marking instead of drawing means that several events between two updates cost one redraw.
    MarkDirty(FriendScreenFlags::FriendsData);
}

void FriendsScreen::OnFriendRequestUpdate(const LiveFriendRequestsUpdatedEvent& e) {
    friendRequestsList = e.friendRequests;
    MarkDirty(FriendScreenFlags::FriendsData);
}

void FriendsScreen::OnFriendRequestReceived(const LiveFriendRequestReceivedEvent&) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Sounds/UI/SFX_InviteReceived", AudioType::Effect, 1.0f);
    // The badges are counted from the stored list, which this event does not change;
    // OnFriendRequestUpdate replaces it.
    UpdateNotifications();
}

void FriendsScreen::UpdateNotifications() {
    // A list that has not been delivered counts as zero requests.
    const int count = friendRequestsList ? static_cast<int>(friendRequestsList->size()) : 0;
    for (auto& badge : requestsNotifications)
        if (HUDNotifications* b = badge.Get()) b->SetNotifications(count);
}

void FriendsScreen::OnUpdate() {
    UIWidgetOf<FriendScreenFlags>::OnUpdate();
    if (!IsDirty()) return;
    RenderIfGuest();
    RenderFriends();
    MarkClean();
}

void FriendsScreen::RenderIfGuest() {
    UserService* users = UserService::Instance();
    // A missing user service is treated like a guest.
    const bool loggedIn = users && users->IsLoggedIn();
    if (engine::GameObject* g = notLoggedIn.Get()) g->SetActive(!loggedIn);
    if (engine::GameObject* g = addFriendButton.Get()) g->SetActive(loggedIn);
}

void FriendsScreen::OnListsGone() { ChangeMainMenuScreen(MainMenuWidget::kMainScreen); }

void FriendsScreen::RenderFriends() {
    UpdateNotifications();
    // The screen is left when both lists are missing; with one present it is still drawn. The
    // visibility test keeps a hidden screen from switching the menu away from whatever the player
    // is looking at.
    if (!friendsList && !friendRequestsList) {
        if (IsVisible()) OnListsGone();
        return;
    }
    UserService* users = UserService::Instance();
    const bool loggedIn = users && users->IsLoggedIn();
    for (auto& g : playerGroups) {
        HUDFriendsGroupBase* group = g.Get();
        // The groups share a base type, so the cast decides which list each one gets. A destroyed
        // group yields null, fails both casts and is passed over.
        if (auto* friends = dynamic_cast<HUDFriendsGroup*>(group)) {
            // Without a login the group gets no list, even if one is still stored here, so old
            // entries are not handed on.
            friends->SetFriendsData(loggedIn ? friendsList : std::nullopt);
            friends->UpdateEntries();
        } else if (auto* requests = dynamic_cast<HUDFriendsRequestsGroup*>(group)) {
            requests->SetRequestsData(loggedIn ? friendRequestsList : std::nullopt);
            requests->UpdateEntries();
        }
    }
}
