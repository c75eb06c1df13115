/*
 * Switches a slot between its locked and unlocked looks. At most one turn tween is held in turn_,
 * and resetting, unlocking and disabling each kill it first.
 */
#include "minigames/colorkeys/HUDColorKeysSlot.h"

#include "minigames/pieces/ObjectShown.h"
#include "platform/tween/TransformTweens.h"

void HUDColorKeysSlot::KillTurn() {
    if (turn_ && turn_->IsActive()) turn_->Kill(false);
    turn_.reset();
}

void HUDColorKeysSlot::ResetSlot() {
    // A turn still running would go on writing the background's angle after it is zeroed.
    KillTurn();
    targetRotation = {0, 0, 0};
    if (auto* b = background.Get()) b->GetTransform().SetLocalEulerAngles({0, 0, 0});
    SetObjectShown(redLight, true);
    SetObjectShown(greenLight, false);
}

void HUDColorKeysSlot::UnlockGroove() {
    SetObjectShown(redLight, false);
    SetObjectShown(greenLight, true);
    targetRotation = {0, 0, 90};
    KillTurn();
    if (auto* b = background.Get()) turn_ = tween::LocalRotate(&b->GetTransform(), targetRotation, 0.15f);
}

void HUDColorKeysSlot::OnDisable() { KillTurn(); }
