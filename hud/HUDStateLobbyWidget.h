#pragma once
// The lobby panel of the match HUD: its start control asks the server to start the round.
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIWidget.h"

struct GameHideAllPopupsEvent;
struct GameRoundStartedEvent;
struct GameRoundStartFailedEvent;

enum class HUDStateLobbyWidgetFlag { StartButton, Count };

class HUDStateLobbyWidget : public UIWidgetOf<HUDStateLobbyWidgetFlag> {
public:
    void OnInit() override;
    // The start button's click.
    void OnTriggerStart();
    // The start button takes clicks (no start request of this client is pending).
    bool IsStartInteractable() const { return startInteractable; }

    engine::Ref<ui::Button> startButton;
    bool startInteractable = true;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void BindStartButton();
    void SetStartInteractable(bool value);
    void OnGameRoundStarted(const GameRoundStartedEvent& e);
    void OnGameRoundStartFailed(const GameRoundStartFailedEvent& e);
    void OnHideAllPopups(const GameHideAllPopupsEvent& e);
    engine::Ref<ui::Button> boundButton_;
    int clickListener_ = 0;
};
