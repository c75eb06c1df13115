#pragma once
// The alien-abduction repair: insert the key, flip the switches, then hold the big button; while
// it is held the repair slot is held.
#include "tasks/sabotage/AlienSabotagePieces.h"
#include "tasks/sabotage/MultipleSubTaskSabotageTaskWidget.h"

class AlienSabotageTaskWidget : public MultipleSubTaskSabotageTaskWidget {
public:
    engine::Ref<HUDAlienSabotageScreenController> screen;
    engine::Ref<HUDAlienSabotageButton> actionButton;

    void OnTriggerActionButton(bool isActive) {
        if (isActive)
            TriggerHeld();
        else
            TriggerReleased();
    }

protected:
    void OnSetup() override;
};
