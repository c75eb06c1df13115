/*
 * Slides a door part by tweening its displacement on one axis, with 0 as the closed position and
 * the sign giving the direction.
 */
#include "world/DoorSlidable.h"

void DoorSlidable::OnCreate() {
    Door::OnCreate();
    // Written after the base has read the renderer's block, which would otherwise replace these
    // values.
    WriteFloat("_ClippingThresholdX", clippingThresholdX);
    WriteFloat("_ClippingThresholdY", clippingThresholdY);
}

void DoorSlidable::OpenDoor() {
    Door::OpenDoor();
    if (doorState == GameDoorState::Jammed) return;
    // With clampValue 0.1, Right and Up move to 0.9, Left and Down to -0.9; a clampValue of 1
    // means no movement.
    switch (openingDirection) {
        case DoorDirection::Right:
            TweenProperty("_DisplacementX", 1 - clampValue);
            break;
        case DoorDirection::Left:
            TweenProperty("_DisplacementX", clampValue - 1);
            break;
        case DoorDirection::Up:
            TweenProperty("_DisplacementY", 1 - clampValue);
            break;
        case DoorDirection::Down:
            TweenProperty("_DisplacementY", clampValue - 1);
            break;
    }
}

void DoorSlidable::CloseDoor() { TweenProperty(Horizontal() ? "_DisplacementX" : "_DisplacementY", 0); }
