#pragma once
// The in-game panel: shows the action buttons that the local player's role, life, vent and the
// mode allow, the crew's task bar and the hide-and-seek round gauge.
#include "hud/HUDStateWidget.h"
#include "platform/engine/Ref.h"

class HUDKillButton;
class HUDReportButton;
class HUDUseButton;
class HUDSabotageButton;
class HUDBlindButton;
class HUDTaskCompletion;
class UiHUDGameTimer;
struct GameRoundEndedEvent;
struct GameLocalPlayerStateUpdatedEvent;
struct OnVentIdUpdatedEvent;

class HUDStateInGameWidget : public HUDStateWidget {
public:
    void OnInit() override;
    void Show(bool skipAnimation) override;
    void UpdateButtons();

    engine::Ref<HUDKillButton> killButton;
    engine::Ref<HUDReportButton> reportButton;
    engine::Ref<HUDUseButton> useButton;
    engine::Ref<HUDSabotageButton> sabotageButton;
    engine::Ref<HUDBlindButton> blindButton;
    engine::Ref<HUDTaskCompletion> taskBarProgress;
    engine::Ref<UiHUDGameTimer> timerGamer;

protected:
    void OnDestroy() override;

private:
    void OnGameRoundEnded(const GameRoundEndedEvent& e);
    void OnGamePlayerStateUpdated(const GameLocalPlayerStateUpdatedEvent& e);
    void OnHideAll(const GameHideAllPopupsEvent& e);
    void OnVentIdUpdated(const OnVentIdUpdatedEvent& e);
};
