#pragma once
// One row of the lobby's player list: name, number, colour, a crown for the leader, and the
// friend request and kick buttons.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class GamePlayer;

class HUDPlayerListLobbyEntry : public engine::Component {
public:
    using Callback = std::function<void(GamePlayer*)>;

    void InitializeEntry(GamePlayer* player, Callback onTriggerKickPlayer, Callback onTriggerAddPlayer);
    void UpdateView();
    bool CanBeAdded() const;
    void OnTriggerKickPlayer();
    void OnTriggerAddPlayer();
    // The name has arrived and the row shows it.
    bool IsFilled() const { return !waitingForName_; }

    engine::Ref<ui::Text> playerLabel;
    engine::Ref<ui::Text> playerId;
    engine::Ref<ui::Button> addButton;
    engine::Ref<ui::Button> kickButton;
    engine::Ref<ui::Image> crownIcon;
    engine::Ref<ui::Image> playerColor;
    engine::Ref<GamePlayer> gamePlayer;
    Callback OnTriggerKick;
    Callback OnTriggerAdd;
    bool componentsInitialized = false;

protected:
    void OnUpdate() override;

private:
    void InitializeComponents();
    // Fills the row once the player's name is known; false while it is not.
    bool TryFill();
    bool waitingForName_ = false;
};
