/*
 * Declares a matchmaking popup that combines its widgets, its button handlers and a few state
 * flags, which start false. Request takes the mode as text and the flag to work on as a reference,
 * so one routine can serve more than one mode. JoinDeveloperServer likewise takes host name, IPv4
 * address and port as arguments, so the server constants stay out of its signature.
 */
#pragma once
// The play menu: public matchmaking or a private lobby through the gateway's party, and the
// share-code field; two developer joins for bindings.
#include "online/LiveServiceEvents.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"
#include "ui/UIPopup.h"

class SearchMatchmakingPopup : public UIPopup {
public:
    static constexpr const char* NOT_PARTY_LEADER = "party_leader_message";
    static constexpr const char* kOutdatedClient = "One or more of the party members is using an outdated client";
    static constexpr int kLocalhostPort = 16379;
    static constexpr int kStagingPort = 6235;
    static constexpr const char* kStagingHostname = "staging.moltrane.invalid";
    static constexpr const char* kStagingIpv4 = "127.0.0.1";

    engine::Ref<ui::Text> regionText;
    engine::Ref<ui::Button> matchmakingButton;
    engine::Ref<ui::Button> privateLobbyButton;
    engine::Ref<UIComponent> joinLobbyUI;
    bool isCreatingParty = false;
    bool isPrivate = false;
    bool isPublic = false;

    void OnInit() override;
    void OnTriggerMatchmaking();
    void OnTriggerHostLobby();
    void OnTriggerLocalhost();
    void OnTriggerStaging();
    void SetButtonsInteractable(bool interactable);
    void OnPartyMismatchVersion();

protected:
    void OnOpen() override;
    void OnClose() override;
    void OnPopupUpdate() override {}
    void OnDestroy() override;

private:
    // A write to flag lands in the caller's own variable, not in a copy, so pass the member that
    // belongs to the mode.
    void Request(const char* mode, bool& flag);
    void OnPartyDataUpdated(const LivePartyDataUpdatedEvent& e);
    void JoinDeveloperServer(const std::string& hostname, const std::string& ipv4, int port);
    bool listening_ = false;
};
