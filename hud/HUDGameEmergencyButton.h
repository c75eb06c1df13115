#pragma once
// The panel of the map's meeting object: the map's own button calls an emergency meeting while
// the local player has meetings left and no cooldown runs; the count and the cooldown timer
// stand beside it.
#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIWidget.h"

struct GameHideAllPopupsEvent;
struct GameRoundEndedEvent;
struct GameRoundStartedEvent;
struct GameStateUpdatedEvent;
struct InputBackEvent;
struct MeetingTriggerUsedEvent;

enum class HUDGameEmergencyButtonFlag { Button, Count };

class HUDGameEmergencyButton : public UIWidgetOf<HUDGameEmergencyButtonFlag> {
public:
    static constexpr const char* TIMER_ZERO = "00:00";
    static constexpr const char* TIMER_FORMAT = "{0:00}:{1:00}";
    static constexpr const char* kContentTemplate = "Prefabs/UI/HUD/EmergencyButton/EmergencyButton-{0}";
    static constexpr const char* kCountKey = "emergency_meetings_count";
    static constexpr const char* kBellSound = "Sounds/SFX/Minigames/Mansion/SFX_MeetingCallBell";
    static constexpr const char* kButtonSound = "Sounds/SFX/SFX_ReactorButton";
    static constexpr int kBellMapId = 2;
    static constexpr const char* kBreathingOn = "_USEBREATHINGLIGHT_ON";
    static constexpr const char* kBreathingOff = "_USEBREATHINGLIGHT_OFF";

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

    // Builds the current map's button content under emergencyContent.
    void SetUpEmergencyButton();
    void DestroyContent();
    // The button's click.
    void OnTriggerButton();
    // The local player's meeting cooldown runs.
    bool IsOnCooldown() const;
    // Meetings the local player may still call.
    int ComputeMeetingsRemaining() const;
    void SetVFX(bool state);
    void SetTimeRemaning();
    // What the timer shows for whole seconds left.
    static std::string TimerText(int seconds);

    engine::Ref<engine::GameObject> currentEmergencyContent;
    engine::Ref<engine::Transform> emergencyContent;
    engine::Ref<ui::Button> emergencyButton;
    engine::Ref<ui::Image> buttonImage;
    engine::Ref<ui::Text> emergencyRemaningText;
    engine::Ref<ui::Text> timerLabel;
    std::shared_ptr<render::Material> outlineMaterial =
        std::make_shared<render::Material>("UI/Outline", "EmergencyOutline");
    engine::Color disableColor = engine::Color::White();
    engine::Color enableColor = engine::Color::White();
    bool isInteractable = false;
    int meetingsRemaning = 0;
    bool isCallingMeeting = false;

protected:
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool ShouldBeInteractable() const;
    void RefreshCount();
    void SetPopupOpen(bool open);
    void OnHideAllPopups(const GameHideAllPopupsEvent& e);
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);
    void OnRoundStarted(const GameRoundStartedEvent& e);
    void OnRoundEnded(const GameRoundEndedEvent& e);
    void OnInputBack(const InputBackEvent& e);
    void OnMeetingTriggerUsed(const MeetingTriggerUsedEvent& e);
    int clickListener_ = 0;
};
