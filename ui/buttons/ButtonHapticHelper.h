#pragma once
// Plays a haptic when the button on its object is clicked.
#include "platform/engine/Component.h"
#include "platform/haptics/HapticType.h"

class ButtonHapticHelper : public engine::Component {
public:
    haptics::HapticType hapticType = haptics::HapticType::Selection;

    void Vibrate();

protected:
    void OnCreate() override;
};
