#pragma once
// Plays a click sound when the button on its object is clicked.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/buttons/UISoundEffect.h"

class ButtonHelper : public engine::Component {
public:
    ButtonSoundEffect soundEffect = ButtonSoundEffect::None;
    std::string customSoundName;
    engine::Ref<ui::Button> mainButton;

protected:
    void OnStart() override;

private:
    void OnClick();
};
