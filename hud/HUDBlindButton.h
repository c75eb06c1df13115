#pragma once
// The blind button: usable while blinds are left and no blind cooldown runs, counting the
// cooldown down in whole seconds; shows the blinds left; presses the blind key.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class HUDBlindButton : public UIComponent {
public:
    void OnInit() override;
    void OnTriggerBlind();

    float disableAlphaValue = 0.25f;
    engine::Ref<ui::Button> button;
    engine::Ref<ui::Image> buttonIcon;
    engine::Ref<ui::Text> cooldownLabel;
    engine::Ref<ui::Text> quantityLabel;
    engine::Ref<engine::GameObject> keyLabel;

protected:
    void OnUpdate() override;

private:
    void SetUsable(bool usable);
};
