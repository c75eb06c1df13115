#pragma once
// The client's scenes and the generic UI templates, as registered code: each scene holds a
// screen canvas (and, where popups are shown, the popup manager); their content arrives with
// their screens. No art exists: flat colours and text stand in.
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "ui/PopupDataAsset.h"

struct ClientSceneTemplates {
    static constexpr const char* kSplashScene = "SplashScene";
    static constexpr const char* kMainMenuScene = "MainMenuScene";
    static constexpr const char* kGameScene = "GameScene";
    static constexpr const char* kErrorScene = "ErrorScene";
    static constexpr const char* kLoadingScene = "LoadingScene";
    static constexpr const char* kConfirmationPopup = "Prefabs/GenericUI/ConfirmationPopup";
    // Colours of the stand-in art (tests probe them).
    static constexpr engine::Color kMainMenuBackground{0.16f, 0.24f, 0.35f, 1.0f};
    static constexpr engine::Color kGameBackground{0.12f, 0.12f, 0.12f, 1.0f};
    static constexpr engine::Color kPopupPanel{0.9f, 0.9f, 0.94f, 1.0f};
    static constexpr engine::Color kToastPanel{0.08f, 0.08f, 0.08f, 1.0f};

    // Registers the UI templates and the five scenes; a scene or template already registered
    // (the splash scene with the application's wrapper) is left as it is.
    static void Register(engine::Engine& e);
    static void RegisterUiTemplates(engine::Engine& e);
    // The content of each scene, for a builder that adds more to the same scene.
    static void BuildSplashScene();
    static void BuildMainMenuScene();
    static void BuildGameScene();
    static void BuildErrorScene();
    static void BuildLoadingScene();
    // Popup type -> template for the managers of the menu and match scenes.
    static PopupDataAsset PopupRegistry();
};
