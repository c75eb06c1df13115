/*
 * Tweens the fade to clampValue on opening, unless jammed, and to 1 on closing.
 */
#include "world/DoorFadeable.h"

void DoorFadeable::OpenDoor() {
    Door::OpenDoor();
    if (doorState == GameDoorState::Jammed) return;
    TweenProperty(kFade, clampValue);
}

void DoorFadeable::CloseDoor() { TweenProperty(kFade, 1); }
