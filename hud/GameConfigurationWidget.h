#pragma once
// The lobby's match-settings editor: every change sends the whole set of settings to the match
// server and waits behind the loading spinner for the server's echo.
#include "frontend/LoadingSpinnerWidget.h"
#include "match/GameRunner.h"
#include "platform/engine/Ref.h"
#include "ui/UIWidget.h"

struct GameConfigUpdatedEvent;
struct GameHideAllPopupsEvent;
struct InputBackEvent;

enum class GameConfigurationWidgetFlag { Settings, Count };

class GameConfigurationWidget : public UIWidgetOf<GameConfigurationWidgetFlag> {
public:
    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

    // Sends the current settings as the runner's UpdateConfig, then shows the spinner.
    void SendConfigurationsRPC();

    GameRunnerSettings currentConfigurations;
    // The settings last sent.
    GameRunnerSettings gameConfigurations;
    engine::Ref<LoadingSpinnerWidget> loadingWidget;

protected:
    void OnDestroy() override;

private:
    void OnGameConfigUpdated(const GameConfigUpdatedEvent& e);
    void OnHideAllPopups(const GameHideAllPopupsEvent& e);
    void OnInputBack(const InputBackEvent& e);
};
