#pragma once
// The layout of the main menu as code: the menu root with its header and screens, each built
// under a parent so a test can build one piece alone.
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"

class Header;
class MainMenuWidget;
class MainScreen;
class UIWidget;

struct MainMenuLayout {
    // The whole menu (header, every screen, the loading overlay) under the scene's canvas.
    static MainMenuWidget* BuildMenu(engine::Transform& canvas);
    static Header* BuildHeader(engine::Transform& parent, MainMenuWidget* menu);
    static MainScreen* BuildMainScreen(engine::Transform& parent);
    static UIWidget* BuildPatchNotes(engine::Transform& parent);
    static UIWidget* BuildProfileScreen(engine::Transform& parent);
    static UIWidget* BuildSettingsScreen(engine::Transform& parent);
    static UIWidget* BuildPartyScreen(engine::Transform& parent);
    static UIWidget* BuildFriendsScreen(engine::Transform& parent);
    // The match lobby's friends panel, with the lobby's player list.
    static UIWidget* BuildLobbyFriends(engine::Transform& parent, class HUDLobbyPlayersList* playersList);
    // A request-count badge at the top-right corner of a control.
    static class HUDNotifications* BuildBadge(engine::Transform& parent);
    // The avatar picture and friend code of the user, side by side.
    static void BuildIdentity(engine::Transform& parent, engine::Vector2 position, int fontSize);
};
