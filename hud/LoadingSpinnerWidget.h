#pragma once
// The loading overlay of matchmaking, server joins and gateway reconnection: a translated message
// and an optional cancel button.
#include <string>

#include "match/ConnectionStatusEvent.h"
#include "online/LiveServiceEvents.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "ui/UIWidget.h"

class LoadingSpinnerWidget : public UIWidget {
public:
    // Shows the translation of a localization key.
    void SetText(const std::string& text);
    void SetCancelButtonActive(bool active);
    void OnTriggerCancelMatchmaking();

    engine::Ref<ui::Text> messageLabel;
    engine::Ref<engine::GameObject> cancelMatchmakingButton;
    // The message last set, translated.
    std::string message;
    bool cancelButtonActive = true;
    bool isConnecting = false;

    void OnInit() override;

protected:
    void OnHidden() override;
    void OnDestroy() override;

private:
    void OnPartyDataUpdated(const LivePartyDataUpdatedEvent& e);
    void OnServerJoin(const LivePartyServerJoinEvent& e);
    void OnConnectionStatus(const ConnectionStatusEvent& e);
    void OnConnected(const LiveServiceConnectedEvent& e);
    void OnDisconnected(const LiveServiceDisconnectedEvent& e);
    void ShowConnecting();
    void ListenAll(bool add);
    bool listening_ = false;
};
