#pragma once
// The touch controls: hands the joystick to the input service and shows it only while the
// joystick scheme is chosen and nothing holds input still; shows the use button by scene and
// match state.
#include "hud/UIJoystick.h"
#include "platform/engine/Ref.h"
#include "ui/UIComponent.h"

struct GameHideAllPopupsEvent;
struct GameStateUpdatedEvent;
struct SceneLoadedEvent;

class HUDMobileControls : public UIComponent {
public:
    void OnInit() override;
    void UpdateJoystickState();
    UIJoystick* Joystick() const { return joystick.Get(); }

    engine::Ref<UIJoystick> joystick;
    engine::Ref<UIComponent> useButton;
    bool shouldEnableJoystick = true;
    bool shouldEnableUseButton = true;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);
    void OnSceneLoaded(const SceneLoadedEvent& e);
    void OnHideAllPopups(const GameHideAllPopupsEvent& e);
};
