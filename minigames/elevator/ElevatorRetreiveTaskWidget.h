#pragma once
// Dumb-waiter, retrieving: the cabin rides up with the toy as the game opens; then the player
// slides the lid open and drags the toy out of the cabin.
#include "minigames/elevator/ElevatorSendTaskWidget.h"

class ElevatorRetreiveTaskWidget : public ElevatorSendTaskWidget {
protected:
    void OnOpen() override;
    void ProcessTaskState() override;
    void StartRideSFX() override;
};
