#pragma once
// The lobby's list of the other players: the leader removes a player after a confirmation.
#include "ui/UIComponent.h"

class GamePlayer;

class HUDLobbyPlayersList : public UIComponent {
public:
    // Asks for confirmation, then raises InputKickPlayerEvent for the player.
    void OnTriggerKick(const GamePlayer* player);
};
