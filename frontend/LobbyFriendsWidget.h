#pragma once
// The match lobby's friends panel: the friends and requests as in the menu's friends screen,
// with rows that invite a friend into this lobby, and the lobby's player list.
#include "frontend/FriendsScreen.h"
#include "platform/engine/Ref.h"

class HUDLobbyPlayersList;

class LobbyFriendsWidget : public FriendsScreen {
public:
    engine::Ref<HUDLobbyPlayersList> playersList;

    void OnInit() override;

protected:
    // The panel hides itself.
    void OnListsGone() override;
};
