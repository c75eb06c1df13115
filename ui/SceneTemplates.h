#pragma once
// The client's scenes and the generic UI templates, as registered code: each scene holds a
// screen canvas (and, where popups are shown, the popup manager); their content arrives with
// their screens. No art exists: flat colours and text stand in.
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "ui/PopupDataAsset.h"

namespace engine {
class Transform;
}

struct SceneTemplates {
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

    // Registers the generic templates (confirmation, toasts, tooltips, object picker); one
    // already registered is left as it is.
    static void RegisterUiTemplates(engine::Engine& e);
    // Popup type -> template for the managers of the menu and match scenes: the confirmation
    // popup and what the program adds.
    static PopupDataAsset& Popups(engine::Engine& e);
    // The canvas of each scene; the match scene's content is built over its backdrop.
    static void BuildSplashScene();
    static void BuildMainMenuScene();
    static void BuildGameScene(void (*content)(engine::Transform& canvas) = nullptr);
    static void BuildErrorScene();
    static void BuildLoadingScene();
};
