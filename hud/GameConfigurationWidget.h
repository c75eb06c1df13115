#pragma once
// The lobby's match-settings editor, for the leader while no round starts or runs: every change
// sends the whole set of settings to the match server and waits behind the loading spinner for
// the server's echo.
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/GameConfigurationsData.h"
#include "hud/LoadingSpinnerWidget.h"
#include "hud/ConfigurationsSelector.h"
#include "match/GameRunner.h"
#include "platform/engine/Ref.h"
#include "ui/UIWidget.h"

struct GameConfigUpdatedEvent;
struct GameHideAllPopupsEvent;
struct GameRoundStartedEvent;
struct GameRoundStartingEvent;
struct GameRoundStartFailedEvent;
struct InputBackEvent;

enum class GameConfigurationWidgetFlag { Settings, Count };

class GameConfigurationWidget : public UIWidgetOf<GameConfigurationWidgetFlag> {
public:
    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

    void UpdateConfigurations();
    void Render();
    void ResetAllSelectors();
    // One choice of a row: stored and sent, unless the panel is hidden or a round is starting.
    void UpdateSettings(GameRunnerConfiguration type, const nlohmann::json& value);
    // Sends the current settings as the runner's UpdateConfig, then shows the spinner.
    void SendConfigurationsRPC();

    GameConfigurationsData gameConfigurationsData;
    std::vector<GameConfigurationData> currentConfigurationsData;
    GameRunnerSettings currentConfigurations;
    // The settings last sent.
    GameRunnerSettings gameConfigurations;
    engine::Ref<LoadingSpinnerWidget> loadingWidget;
    engine::Ref<engine::Transform> slidersContainers;
    std::vector<engine::Ref<ConfigurationsSelector>> selectors;
    bool isStarting = false;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnGameConfigUpdated(const GameConfigUpdatedEvent& e);
    void OnHideAllPopups(const GameHideAllPopupsEvent& e);
    void OnInputBack(const InputBackEvent& e);
    void OnRoundStarted(const GameRoundStartedEvent& e);
    void OnGameRoundStarting(const GameRoundStartingEvent& e);
    void OnGameRoundStartFailed(const GameRoundStartFailedEvent& e);

    // Set while Render fills the selectors: a value the server sent that no option holds is
    // shown as the first option but not sent back, so an echo never starts another send.
    bool rendering_ = false;
};
