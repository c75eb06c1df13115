/*
 * Initialises the lobby's player list together with the friends screen, and hides the panel on
 * OnListsGone.
 */
#include "frontend/LobbyFriendsWidget.h"

#include "hud/HUDLobbyPlayersList.h"

void LobbyFriendsWidget::OnInit() {
    FriendsScreen::OnInit();
    if (HUDLobbyPlayersList* list = playersList.Get()) list->Init();
}

void LobbyFriendsWidget::OnListsGone() { Hide(false); }
