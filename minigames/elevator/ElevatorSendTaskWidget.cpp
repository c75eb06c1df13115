/*
 * Steps a toy lift through dragging, closing the door and riding, unlocking the piece that the
 * next action needs. OnUpdate calls the virtual ProcessTaskState each frame until isComplete,
 * polling the toy's position, the door and the ride time; the ride itself is started by the button
 * click through TriggerElevator. ElevatorRetreiveTaskWidget reuses the ride, reparenting,
 * highlight and sound helpers with another order of states.
 */
#include "minigames/elevator/ElevatorSendTaskWidget.h"

#include <algorithm>
#include <cmath>

#include "core/HapticsService.h"
#include "core/Singleton.h"
#include "core/audio/AudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

void ElevatorSendTaskWidget::OnSetup() {
    currentDuration = 0;
    isComplete = false;
    // One outline material per widget, shared by button and door; SetOutline attaches or removes
    // it.
    highlightMaterial = std::make_shared<render::Material>();
    highlightMaterial->SetName(UIOutline::kMaterial);
    engine::Ref<ElevatorSendTaskWidget> self(this);
    if (auto* door = elevatorDoor.Get()) {
        doorDragId_ = door->AddOnBeginDrag([self] {
            if (auto* w = self.Get()) w->OnBeginDraggingDoor();
        });
        door->OnSetUp();
    }
    if (auto* toy = toyToSend.Get()) toy->OnSetup();
    if (auto* button = elevatorButton.Get()) {
        clickId_ = button->onClick.AddListener([self] {
            if (auto* w = self.Get()) w->TriggerElevator();
        });
    }
}

void ElevatorSendTaskWidget::OnDestroy() {
    // The ids come from OnSetup; the listeners are taken off here because door and button are
    // separate objects.
    if (auto* door = elevatorDoor.Get()) door->RemoveOnBeginDrag(doorDragId_);
    if (auto* button = elevatorButton.Get()) button->onClick.RemoveListener(clickId_);
    LocalTaskWidget::OnDestroy();
}

void ElevatorSendTaskWidget::OnDisable() {
    TryKillRideSFX();
    LocalTaskWidget::OnDisable();
}

void ElevatorSendTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    isComplete = false;
    currentDuration = 0;
    currentState = ElevatorTaskState::DraggingToy;
    if (auto* needle = floorIndicator.Get()) needle->SetLocalEulerAngles({0, 0, initialRotation});
    if (auto* door = elevatorDoor.Get()) {
        door->ResetElevatorDoor();
        // The door stays fixed until the toy is inside.
        door->SetCanDrag(false);
    }
    if (auto* toy = toyToSend.Get()) {
        toy->SetCanDrag(true);
        PutToyOutside();
        toy->ResetToy();
    }
    if (auto* button = elevatorButton.Get()) button->interactable = false;
    HighlightButton(false);
    HighlightDoor(false);
}

void ElevatorSendTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    // isComplete stops the state machine, which would otherwise complete the task again on the
    // next frame.
    if (!isComplete) ProcessTaskState();
}

void ElevatorSendTaskWidget::PutToyInside() {
    HUDToy* toy = toyToSend.Get();
    ui::RectTransform* inside = insideRect.Get();
    if (!toy || !inside) return;
    toy->GetTransform().SetParent(inside, false);
    // Set after the parent changes, since an anchored position is relative to the parent.
    if (auto* rt = toy->GetRectTransform()) rt->SetAnchoredPosition(INSIDE_POSITION);
}

void ElevatorSendTaskWidget::PutToyOutside() {
    HUDToy* toy = toyToSend.Get();
    ui::RectTransform* room = elevatorRect.Get();
    if (!toy || !room) return;
    toy->GetTransform().SetParent(room, true);
    toy->GetTransform().SetAsLastSibling();
}

bool ElevatorSendTaskWidget::Ride() {
    // The frame that reaches elevatorDuration still returns false; the next one returns true. A
    // duration of 0 is over at once.
    if (currentDuration < elevatorDuration) {
        currentDuration += GetEngine().GetTime().DeltaTime();
        AnimateFloorIndicator();
        return false;
    }
    return true;
}

void ElevatorSendTaskWidget::FinishStep() {
    TaskSound::Play(stepSFX);
    TryKillRideSFX();
    CompletedTask();
    isComplete = true;
}

void ElevatorSendTaskWidget::ProcessTaskState() {
    HUDElevatorDoor* door = elevatorDoor.Get();
    switch (currentState) {
        case ElevatorTaskState::DraggingToy:
            if (IsInEntryZone(toyToSend.Get())) {
                // toyToSend cannot be null here, because IsInEntryZone returns false for a null
                // toy.
                toyToSend.Get()->SetCanDrag(false);
                PutToyInside();
                if (door) door->SetCanDrag(true);
                HighlightDoor(true);
                currentState = ElevatorTaskState::ClosingDoor;
                PlayHaptic(haptics::HapticType::LightImpact);
            }
            break;
        case ElevatorTaskState::ClosingDoor:
            // A closed door does not change the state: it readies the button and waits, and
            // TriggerElevator makes the move to SendingToy.
            if (door && door->IsClosed()) {
                if (auto* button = elevatorButton.Get()) button->interactable = true;
                HighlightButton(true);
                door->SetCanDrag(false);
                door->ClampDoorPosition();
            }
            break;
        case ElevatorTaskState::SendingToy:
            if (Ride()) FinishStep();
            break;
        case ElevatorTaskState::OpeningDoor:
            break;
    }
}

void ElevatorSendTaskWidget::TriggerElevator() {
    HUDElevatorDoor* door = elevatorDoor.Get();
    // The door is asked again at the click, so the ride cannot begin with it open.
    if (!door || !door->IsClosed()) return;
    if (auto* button = elevatorButton.Get()) button->interactable = false;
    door->SetCanDrag(false);
    currentState = ElevatorTaskState::SendingToy;
    PlayElevetorRideSFX();
    HighlightButton(false);
    TaskSound::Play(kPressButton);
    PlayHaptic(haptics::HapticType::LightImpact);
}

bool ElevatorSendTaskWidget::IsInEntryZone(const HUDToy* toy) const {
    const ui::RectTransform* t = toy ? toy->GetRectTransform() : nullptr;
    const ui::RectTransform* zone = dropZone.Get();
    if (!t || !zone) return false;
    // The two anchored positions are compared directly, so toy and zone must be measured from the
    // same parent frame and anchors.
    const engine::Vector2 d = t->AnchoredPosition() - zone->AnchoredPosition();
    const float m = insideAreaOffsetMultiplier;
    // The multiplier scales the half extents: a zone 100 wide with 0.5 accepts offsets up to 25
    // either way.
    return std::fabs(d.x) <= zone->Size().x / 2 * m && std::fabs(d.y) <= zone->Size().y / 2 * m;
}

void ElevatorSendTaskWidget::AnimateFloorIndicator() {
    ui::RectTransform* needle = floorIndicator.Get();
    if (!needle || elevatorDuration <= 0) return;
    // currentDuration can overshoot by part of a frame, hence the clamp; 2.5 of 10 seconds gives a
    // quarter of the sweep.
    const float t = std::clamp(currentDuration / elevatorDuration, 0.0f, 1.0f);
    needle->SetLocalEulerAngles({0, 0, initialRotation + (targetRotation - initialRotation) * t});
}

float ElevatorSendTaskWidget::IndicatorAngle() const {
    const ui::RectTransform* needle = floorIndicator.Get();
    return needle ? needle->LocalEulerAngles().z : 0.0f;
}

void ElevatorSendTaskWidget::SetOutline(ui::Image* image, const std::shared_ptr<render::Material>& material, bool on) {
    // A null material takes the outline off.
    if (image) image->SetMaterial(on ? material : nullptr);
}

void ElevatorSendTaskWidget::HighlightButton(bool on) {
    ui::Button* button = elevatorButton.Get();
    SetOutline(button ? button->GetGameObject().GetComponent<ui::Image>() : nullptr, highlightMaterial, on);
}

void ElevatorSendTaskWidget::HighlightDoor(bool on) { SetOutline(doorRenderer.Get(), highlightMaterial, on); }

void ElevatorSendTaskWidget::OnBeginDraggingDoor() { HighlightDoor(false); }

void ElevatorSendTaskWidget::StartRideSFX() {
    TaskSound::Play(kRideStart);
    rideSFXLoop = TaskSound::PlayLooping(kRideLoop);
}

void ElevatorSendTaskWidget::TryKillRideSFX() {
    audio::AudioSource* loop = rideSFXLoop.Get();
    if (!loop) return;
    loop->MarkPlaying(false);
    // Without an AudioManager the fade is skipped, but the reference is still dropped below, so a
    // second call returns early.
    if (Singleton<AudioManager>::HasInstance())
        if (auto* sound = AudioManager::Instance()) sound->FadeOutAndStop(loop, 1);
    rideSFXLoop.Reset();
}

void ElevatorSendTaskWidget::PlayElevetorRideSFX() {
    // Ends a loop still held in rideSFXLoop before StartRideSFX overwrites the reference.
    TryKillRideSFX();
    StartRideSFX();
}
