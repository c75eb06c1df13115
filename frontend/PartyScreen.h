#pragma once
// The party screen: the gateway's party in a fixed row of slots, outdated-client marks, the
// user's presence, and party invitations turned into a yes/no popup.
#include <optional>
#include <vector>

#include "online/LiveServiceEvents.h"
#include "online/records/ApiParty.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "ui/UIWidget.h"

class HUDPartySlot;

class PartyScreen : public UIWidget {
public:
    engine::Ref<engine::Transform> partySlotsContainer;
    engine::Ref<engine::GameObject> mismatchSessionVersionMessage;
    engine::Ref<ui::Text> inPartyPlayText;
    std::vector<engine::Ref<HUDPartySlot>> partySlots;
    std::optional<ApiParty> partyData;

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void ResetView();
    void UpdateView();
    void OnTriggerLeave();

protected:
    void OnDestroy() override;

private:
    void OnPartyDataUpdated(const LivePartyDataUpdatedEvent& e);
    void OnPartyInviteReceived(const LivePartyInviteReceivedEvent& e);
    void OnLiveServiceConnected(const LiveServiceConnectedEvent& e);
    void ListenAll(bool add);
    bool listening_ = false;
};
