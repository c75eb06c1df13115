#pragma once
// Dumb-waiter, sending: drag the toy into the cabin, slide the lid shut, press the call button,
// then the needle sweeps while the cabin rides for elevatorDuration seconds.
#include <memory>
#include <string>

#include "minigames/pieces/HUDElevatorDoor.h"
#include "minigames/pieces/HUDToy.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"

class ElevatorSendTaskWidget : public LocalTaskWidget {
public:
    enum class ElevatorTaskState { DraggingToy = 0, ClosingDoor = 1, OpeningDoor = 2, SendingToy = 3 };

    static constexpr const char* kPressButton = "Sounds/SFX/Minigames/Mansion/SFX_ElevatorPressButton";
    static constexpr const char* kRideStart = "Sounds/SFX/Minigames/Mansion/SFX_ElevatorRideStart";
    static constexpr const char* kRideLoop = "Sounds/SFX/Minigames/Mansion/SFX_ElevatorRideLoop";
    static constexpr const char* kFinish = "Sounds/SFX/Minigames/Mansion/SFX_ElevatorFinish";
    static constexpr engine::Vector2 INSIDE_POSITION{0, -33.5f};

    float elevatorDuration = 10;
    float initialRotation = 0;
    float targetRotation = 0;
    float insideAreaOffsetMultiplier = 0.5f;
    engine::Ref<HUDElevatorDoor> elevatorDoor;
    engine::Ref<ui::RectTransform> floorIndicator;
    engine::Ref<ui::Button> elevatorButton;
    engine::Ref<HUDToy> toyToSend;
    engine::Ref<ui::RectTransform> dropZone;
    engine::Ref<ui::RectTransform> insideRect;
    engine::Ref<ui::RectTransform> elevatorRect;
    engine::Ref<ui::Image> doorRenderer;
    std::string stepSFX = "Sounds/SFX/Minigames/Mansion/SFX_StepCompleteHaunted";
    std::shared_ptr<render::Material> highlightMaterial;
    engine::Ref<audio::AudioSource> rideSFXLoop;
    bool isComplete = false;
    float currentDuration = 0;
    ElevatorTaskState currentState = ElevatorTaskState::DraggingToy;

    // The call button's click: starts the ride while the lid is closed.
    void TriggerElevator();
    virtual bool IsInEntryZone(const HUDToy* toy) const;
    void AnimateFloorIndicator();
    void HighlightButton(bool on);
    void HighlightDoor(bool on);
    void TryKillRideSFX();
    void PlayElevetorRideSFX();
    float IndicatorAngle() const;

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void ProcessTaskState();
    virtual void StartRideSFX();
    // One frame of the ride; true once it has lasted elevatorDuration.
    bool Ride();
    // The toy under a parent: the cabin (at INSIDE_POSITION) or the room (last child).
    void PutToyInside();
    void PutToyOutside();
    void FinishStep();

private:
    void OnBeginDraggingDoor();
    static void SetOutline(ui::Image* image, const std::shared_ptr<render::Material>& material, bool on);

    int doorDragId_ = 0;
    int clickId_ = 0;
};
