#pragma once
// The murder button: counts the murder cooldown down in whole seconds, then lights up while a
// target is within reach; presses the kill key.
#include "hud/HUDInteractionButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class HUDKillButton : public HUDInteractionButton {
public:
    HUDKillButton() { interactableType = InteractableType::MurderPlayer; }
    void OnInit() override;
    void OnTriggerInteraction() override;

    engine::Ref<ui::Image> buttonIcon;
    engine::Ref<ui::Text> cooldownLabel;

protected:
    void OnUpdate() override;
};
