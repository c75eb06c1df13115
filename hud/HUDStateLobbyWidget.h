#pragma once
// The lobby panel of the match HUD: the player count, what is needed to start, the share code,
// the leader's start control or the waiting line, the round-start countdown and the friends
// badge.
#include <map>
#include <string>

#include "hud/HUDStateWidget.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

struct GameRoundStartedEvent;
struct GameRoundStartFailedEvent;
struct UserUpdatedEvent;
struct LiveFriendRequestReceivedEvent;
struct LiveFriendRequestsUpdatedEvent;

class HUDStateLobbyWidget : public HUDStateWidget {
public:
    static constexpr const char* kButtonNotification = "Prefabs/UI/HUD/HUDButtonNotification";

    static constexpr float kLoginReminderDelay = 5;

    void OnInit() override;
    // Also starts the login reminder of a guest.
    void Show(bool skipAnimation) override;
    // The start button's click.
    void OnTriggerStart();
    // The start button takes clicks (no start request of this client is pending).
    bool IsStartInteractable() const { return startInteractable; }
    void OnCountdown(int timeLeft);
    void ShowButtonNotification(engine::Transform* button);
    void HideButtonNotification(engine::Transform* button);

    engine::Ref<UIComponent> shareCode;
    engine::Ref<ui::Text> shareCodeLabel;
    engine::Ref<UIComponent> settingsView;
    engine::Ref<ui::Text> countLabel;
    engine::Ref<engine::GameObject> waitingLabel;
    engine::Ref<UIComponent> needMoreComponent;
    engine::Ref<ui::Text> needMoreLabel;
    engine::Ref<engine::GameObject> searchingPlayerIcon;
    engine::Ref<UIComponent> startControl;
    engine::Ref<ui::Button> startButton;
    engine::Ref<engine::GameObject> fishingInventoryButton;
    engine::Ref<engine::Transform> friendsScreenButton;
    engine::Ref<UIComponent> countdownUIComponent;
    engine::Ref<ui::Text> countdownLabel;
    engine::Ref<engine::GameObject> fishingDisclaimerText;
    int countdown = -1;
    tween::SequencePtr countdownSequence;
    bool tickA = false;
    std::map<engine::Transform*, engine::Ref<UIComponent>> activeButtonNotifications;
    bool startInteractable = true;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine LoginReminder();
    void BindStartButton();
    void SetStartInteractable(bool value);
    void UpdateFriendsBadge();
    void AddButtonNotification(engine::Transform* button);
    void OnGameRoundStarted(const GameRoundStartedEvent& e);
    void OnGameRoundStartFailed(const GameRoundStartFailedEvent& e);
    void OnUserUpdated(const UserUpdatedEvent& e);
    void OnFriendRequestReceived(const LiveFriendRequestReceivedEvent& e);
    void OnFriendRequestUpdate(const LiveFriendRequestsUpdatedEvent& e);
    engine::Ref<ui::Button> boundButton_;
    int clickListener_ = 0;
};
