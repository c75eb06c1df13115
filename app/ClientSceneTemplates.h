#pragma once
// The client's scenes and UI templates put together: the generic ones with the popups, HUD and
// invitation handler of the later subsystems.
#include "platform/engine/Engine.h"
#include "ui/PopupDataAsset.h"
#include "ui/SceneTemplates.h"

struct ClientSceneTemplates : SceneTemplates {
    // Registers the UI templates and the five scenes; a scene or template already registered
    // (the splash scene with the application's wrapper) is left as it is.
    static void Register(engine::Engine& e);
    // The generic templates, the popups of the menus, the shop and fishing, and the HUD's; the
    // scenes' popup managers then know those popups.
    static void RegisterUiTemplates(engine::Engine& e);
    // The menu and match scenes receive friends' invitations; the match scene holds the HUD.
    static void BuildMainMenuScene();
    static void BuildGameScene();
    // Popup type -> template for the managers of the menu and match scenes.
    static PopupDataAsset PopupRegistry();
};
