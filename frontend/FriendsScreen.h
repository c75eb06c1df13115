#pragma once
// The friends screen of the main menu: the friends and the pending requests as the gateway keeps
// them, a request badge, and the add-friend button; guests see a prompt to log in instead.
#include <optional>
#include <vector>

#include "online/LiveServiceEvents.h"
#include "online/UserUpdatedEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/UIWidget.h"

class HUDFriendsGroupBase;
class HUDNotifications;

enum class FriendScreenFlags {
    FriendsData = 0,
    User = 1,
    Count = 2,
};

class FriendsScreen : public UIWidgetOf<FriendScreenFlags> {
public:
    std::vector<engine::Ref<HUDFriendsGroupBase>> playerGroups;
    engine::Ref<engine::GameObject> notLoggedIn;
    engine::Ref<engine::GameObject> addFriendButton;
    std::vector<engine::Ref<HUDNotifications>> requestsNotifications;
    std::optional<std::vector<ApiFriend>> friendsList;
    std::optional<std::vector<ApiFriendRequest>> friendRequestsList;

    void OnInit() override;
    void UpdateNotifications();
    void RenderIfGuest();
    void RenderFriends();

protected:
    void OnUpdate() override;
    void OnDestroy() override;
    // Both lists are gone (not yet delivered, or disconnected): the menu goes back home.
    virtual void OnListsGone();

private:
    void OnUserUpdated(const UserUpdatedEvent&) { MarkDirty(FriendScreenFlags::User); }
    void OnFriendsUpdated(const LiveFriendsUpdatedEvent& e);
    void OnFriendRequestReceived(const LiveFriendRequestReceivedEvent& e);
    void OnFriendRequestUpdate(const LiveFriendRequestsUpdatedEvent& e);
    void ListenAll(bool add);
    bool listening_ = false;
};
