#pragma once
// The panel of the map's meeting object: its button calls an emergency meeting while the local
// player has meetings left and no cooldown runs.
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIWidget.h"

struct GameHideAllPopupsEvent;
struct GameStateUpdatedEvent;
struct InputBackEvent;

enum class HUDGameEmergencyButtonFlag { Button, Count };

class HUDGameEmergencyButton : public UIWidgetOf<HUDGameEmergencyButtonFlag> {
public:
    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

    // The button's click.
    void OnTriggerButton();
    // The local player's meeting cooldown runs.
    bool IsOnCooldown() const;
    // Meetings the local player may still call.
    int ComputeMeetingsRemaining() const;

    engine::Ref<ui::Button> button;
    bool isInteractable = false;
    bool isCallingMeeting = false;
    int meetingsRemaning = 0;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool ShouldBeInteractable() const;
    void OnHideAllPopups(const GameHideAllPopupsEvent& e);
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);
    void OnInputBack(const InputBackEvent& e);
    int clickListener_ = 0;
};
