/*
 * Plays the lift game in reverse on top of ElevatorSendTaskWidget: the ride comes first, then the
 * door, then the toy. OnOpen reuses the base reset and rearranges it, and the inherited OnUpdate
 * drives this class's ProcessTaskState until isComplete is set.
 */
#include "minigames/elevator/ElevatorRetreiveTaskWidget.h"

#include "core/HapticsService.h"
#include "tasks/TaskSound.h"

void ElevatorRetreiveTaskWidget::OnOpen() {
    // The base leaves the toy outside and draggable in state DraggingToy, so the changes below
    // must follow it.
    ElevatorSendTaskWidget::OnOpen();
    if (auto* toy = toyToSend.Get()) {
        PutToyInside();
        toy->ResetToy();
        toy->SetCanDrag(false);
        toy->HighlightToy(false);
    }
    if (auto* door = elevatorDoor.Get()) door->SetCanDrag(false);
    currentState = ElevatorTaskState::SendingToy;
    PlayElevetorRideSFX();
}

// Leaves out kRideStart, which the base version plays before the loop.
void ElevatorRetreiveTaskWidget::StartRideSFX() { rideSFXLoop = TaskSound::PlayLooping(kRideLoop); }

void ElevatorRetreiveTaskWidget::ProcessTaskState() {
    HUDElevatorDoor* door = elevatorDoor.Get();
    HUDToy* toy = toyToSend.Get();
    switch (currentState) {
        case ElevatorTaskState::SendingToy:
            if (Ride()) {
                HighlightDoor(true);
                if (door) door->SetCanDrag(true);
                TryKillRideSFX();
                TaskSound::Play(kFinish);
                currentState = ElevatorTaskState::OpeningDoor;
                PlayHaptic(haptics::HapticType::LightImpact);
            }
            break;
        case ElevatorTaskState::OpeningDoor:
            if (door && door->IsOpen()) {
                // The toy leaves the cabin's parent before the zone test of the next state reads
                // its anchored position.
                PutToyOutside();
                if (toy) {
                    toy->SetCanDrag(true);
                    toy->HighlightToy(true);
                }
                door->SetCanDrag(false);
                door->ClampDoorPosition();
                currentState = ElevatorTaskState::DraggingToy;
            }
            break;
        case ElevatorTaskState::DraggingToy:
            // Success is leaving the zone; a missing toy or zone also counts as outside.
            if (!IsInEntryZone(toy)) {
                TaskSound::Play(stepSFX);
                if (toy) toy->SetCanDrag(false);
                CompletedTask();
                isComplete = true;
            }
            break;
        case ElevatorTaskState::ClosingDoor:
            break;
    }
}
