/*
 * Holds a copy of the friend together with the presence and party membership that decide what a
 * click does. SetData only stores the friend, so UpdateView has to follow it.
 */
#pragma once
// One friend row of the invite-to-party popup.
#include <optional>
#include <string>

#include "frontend/HUDPartyEntryBase.h"
#include "frontend/PlayerStatusColors.h"
#include "online/records/ApiFriend.h"

class HUDInviteToPartyEntry : public HUDPartyEntryBase {
public:
    PlayerStatusColors colors{{51 / 255.0f, 233 / 255.0f, 112 / 255.0f, 1.0f}};
    engine::Ref<ui::Text> statusText;
    std::optional<ApiFriend> apiFriend;
    // UpdateView recomputes this, so a value given through SetIsInMyParty lasts only until the
    // next redraw.
    bool isInMyParty = false;
    PlayerStatusEnum playerStatus = PlayerStatusEnum::offline;

    void SetData(const ApiFriend& f) { apiFriend = f; }
    const std::optional<ApiFriend>& GetFriendData() const { return apiFriend; }
    PlayerStatusEnum PlayerStatus() const { return playerStatus; }
    void SetIsInMyParty(bool value) { isInMyParty = value; }
    void UpdateView();
    void SetPlayerStatus(const std::string& status);
    void SetStatusColor();
    void ResetEntry() override;
    void OnTriggerInviteFriendToParty();
};
