#pragma once
// The invite-to-party popup: the user's friends with their presence, online first.
#include <functional>
#include <vector>

#include "online/LiveServiceEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "ui/UIPopup.h"

class HUDInviteToPartyEntry;

class InviteToPartyPopup : public UIPopup {
public:
    // The row template: builds one row under the parent.
    std::function<HUDInviteToPartyEntry*(engine::Transform& parent)> inviteToPartyEntry;
    engine::Ref<engine::Transform> friendsContainer;
    engine::Ref<engine::GameObject> noFriends;
    std::vector<engine::Ref<HUDInviteToPartyEntry>> inviteToPartyEntries;

    void UpdateView();
    void ResetEntries();

protected:
    void OnOpen() override;
    void OnClose() override;
    void OnPopupUpdate() override {}
    void OnDestroy() override;

private:
    void OnPartyDataUpdated(const LivePartyDataUpdatedEvent& e);
    void OnFriendsDataUpdated(const LiveFriendsUpdatedEvent& e);
    void Listen(bool on);
    bool listening_ = false;
};
