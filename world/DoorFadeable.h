#pragma once
// A door part that fades out to open ("_Fade").
#include "world/Door.h"

class DoorFadeable : public Door {
public:
    static constexpr const char* kFade = "_Fade";

    void OpenDoor() override;
    void CloseDoor() override;
};
