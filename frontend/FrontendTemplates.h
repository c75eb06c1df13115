#pragma once
// The front end's scenes and popup templates: "MainMenuScene" (the framework's canvas and popup
// manager with the menu, its header and screens) and "ErrorScene", and the popups of the menu.
#include "frontend/FrontendPrefabs.h"
#include "platform/engine/Engine.h"

struct FrontendTemplates : FrontendPrefabs {
    // Registers the templates and the two scenes; anything already registered is left.
    static void Register(engine::Engine& e);
    static void BuildMainMenuScene(engine::Scene& scene);
    static void BuildErrorScene(engine::Scene& scene);
};
