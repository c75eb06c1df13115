#pragma once
// A friend row of the lobby's friends panel: an online friend can be invited into this lobby.
#include "frontend/HUDFriendEntries.h"
#include "platform/engine/GameObject.h"

class HUDFriendEntryLobby : public HUDFriendEntry {
public:
    static constexpr const char* kInvitationSent = "server_invitation_sent";

    engine::Ref<ui::Button> inviteButton;
    engine::Ref<engine::GameObject> invitePopupMessage;

    void OnInit() override;
    void SetPlayerStatus(const std::string& status) override;
    void InvitePlayerServer();

private:
    void FindInviteButton();
};
