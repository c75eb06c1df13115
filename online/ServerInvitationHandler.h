#pragma once
// Turns a friend's invitation into a lobby into a yes/no prompt and, on yes, joins that lobby
// through the gateway. The main menu and the match scene each hold one.
#include <optional>
#include <string>

#include "online/records/ApiServerInvitation.h"
#include "platform/engine/Component.h"

struct LiveServerInvitationReceivedEvent;

class ServerInvitationHandler : public engine::Component {
public:
    static constexpr const char* kInviteSound = "Sounds/UI/SFX_InviteReceived";

    void OnServerInvitationReceived(const LiveServerInvitationReceivedEvent& e);
    void TriggerServerInvitation();
    void CancelServerInvitation();
    const std::optional<ApiServerInvitation>& GetServerInvitation() const { return serverInvitation; }

    // The inviter's name up to the first '#'.
    static std::string DisplayName(const std::string& fullName);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::optional<ApiServerInvitation> serverInvitation;
    bool listening_ = false;
};
