#pragma once
// A headless client under test with its UI off screen, taken from the main menu into a match by
// the play popup's matchmaking.
#include <chrono>
#include <string>

#include "core/App.h"
#include "core/EventManager.h"
#include "frontend/SearchMatchmakingPopup.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"
#include "tests/integration/ClientUnderTest.h"
#include "ui/PopupEvents.h"

namespace itest {

// A client's preparation that installs the UI without a window.
inline void InstallOffscreenUi(engine::Engine& e) {
    render::RenderSettings settings;
    settings.windowIfAvailable = false;
    ui::UISystem::Install(e, settings);
}

// Waits for the main menu, opens the play popup, starts matchmaking and waits for the game
// scene; error says where it stuck.
inline bool MatchmakeIntoGameScene(ClientUnderTest& client, std::string& error) {
    if (!client.ReachScene(App::kMainMenuScene, std::chrono::seconds(60))) {
        error = "stuck at " + client.SettledScene();
        return false;
    }
    client.StepFrames(10);
    ShowPopupEvent play;
    play.popupType = PopupType::MatchmakingOptions;
    RaiseEvent(play);
    client.StepFrames(20);
    auto* popup = client.Engine().FindObjectOfType<SearchMatchmakingPopup>(true);
    if (!popup) {
        error = "no matchmaking popup";
        return false;
    }
    popup->OnTriggerMatchmaking();
    if (!client.ReachScene("GameScene", std::chrono::seconds(60))) {
        error = "stuck at " + client.SettledScene();
        return false;
    }
    return true;
}

}  // namespace itest
