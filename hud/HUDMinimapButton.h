#pragma once
// The map button: always usable while shown; presses the map key.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIComponent.h"

class HUDMinimapButton : public UIComponent {
public:
    void OnInit() override;
    void OnTriggerMap();

    engine::Ref<ui::Button> button;
    engine::Ref<engine::GameObject> keyLabel;
};
