/*
 * Each row keeps its own copy of a record, and the setters only store it: nothing changes on
 * screen until UpdateEntry runs. Rows know nothing of the list that holds them; the owner installs
 * std::function callbacks and gets the row back as their argument.
 */
#pragma once
// The rows of the friends panels: a friend (presence, invite to party, remove) and a pending
// friend request (accept, reject).
#include <functional>
#include <optional>
#include <string>

#include "frontend/PlayerStatusColors.h"
#include "online/records/ApiFriend.h"
#include "online/records/ApiFriendRequest.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class HUDFriendEntryBase : public UIComponent {
public:
    engine::Ref<ui::Text> usernameText;
    engine::Ref<ui::Image> userIcon;
    // UpdateEntry redraws from the stored record; ResetEntry hides the row so that it can be
    // reused.
    virtual void UpdateEntry() = 0;
    virtual void ResetEntry() = 0;
};

class HUDFriendEntry : public HUDFriendEntryBase {
public:
    // Channels run from 0 to 1, so 7 / 255.0f is about 0.027.
    PlayerStatusColors colors{{0.0f, 1.0f, 7 / 255.0f, 1.0f}};
    engine::Ref<ui::Text> statusText;
    engine::Ref<ui::Button> inviteToPartyButton;
    // Empty means no friend is assigned, and UpdateEntry then hides the row.
    std::optional<ApiFriend> apiFriend;
    std::function<void(HUDFriendEntry&)> OnRemoveFriend;
    PlayerStatusEnum playerStatus = PlayerStatusEnum::offline;

    void OnInit() override;
    void SetFriendInfo(const ApiFriend& f) { apiFriend = f; }
    const std::optional<ApiFriend>& GetApiFriend() const { return apiFriend; }
    PlayerStatusEnum PlayerStatus() const { return playerStatus; }
    void UpdateEntry() override;
    // Called by UpdateEntry for each friend drawn, so an override can adjust further controls to
    // the status.
    virtual void SetPlayerStatus(const std::string& status);
    void SetStatusColor();
    void InviteFriendToParty();
    void OnTriggerRemoveFriend();
    void ResetEntry() override;
};

class HUDFriendRequestEntry : public HUDFriendEntryBase {
public:
    engine::Ref<ui::Button> acceptButton;
    engine::Ref<ui::Button> rejectButton;
    std::optional<ApiFriendRequest> apiFriendRequest;
    // May stay empty, in which case a click on accept has no effect; the same holds for reject.
    std::function<void(HUDFriendRequestEntry&)> OnAcceptFriendRequest;
    std::function<void(HUDFriendRequestEntry&)> OnRejectFriendRequest;

    void OnInit() override;
    void SetFriendRequestInfo(const ApiFriendRequest& r) { apiFriendRequest = r; }
    const std::optional<ApiFriendRequest>& GetApiFriendRequest() const { return apiFriendRequest; }
    void UpdateEntry() override;
    void AcceptFriendRequest();
    void RejectFriendRequest();
    void ResetEntry() override;
};
