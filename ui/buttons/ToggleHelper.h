#pragma once
// Plays a sound when the toggle on its object is switched on or off.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Toggle.h"
#include "ui/buttons/UISoundEffect.h"

class ToggleHelper : public engine::Component {
public:
    ToggleSoundEffect soundEffectOn = ToggleSoundEffect::None;
    ToggleSoundEffect soundEffectOff = ToggleSoundEffect::None;
    std::string customSoundName;
    engine::Ref<ui::Toggle> toggle;

    void OnValueChanged(bool value);

protected:
    void OnStart() override;
};
