#pragma once
// A door part that slides aside to open ("_DisplacementX" or "_DisplacementY").
#include "world/Door.h"
#include "world/MapLayout.h"

class DoorSlidable : public Door {
public:
    DoorDirection openingDirection = DoorDirection::Right;
    float clippingThresholdX = 0;
    float clippingThresholdY = 0;

    void OpenDoor() override;
    void CloseDoor() override;

protected:
    void OnCreate() override;

private:
    bool Horizontal() const {
        return openingDirection == DoorDirection::Right || openingDirection == DoorDirection::Left;
    }
};
