#pragma once
// Cross-fades the on and off looks of the toggle on its object (two canvas groups).
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "ui/UIComponent.h"

class UiToggle : public UIComponent {
public:
    static constexpr float kFadeDuration = 0.3f;

    engine::Ref<ui::CanvasGroup> onEnable;   // shown while on
    engine::Ref<ui::CanvasGroup> onDisable;  // shown while off
    engine::Ref<ui::Toggle> toggle;
    bool toggleValue = false;
    bool isDirty = false;

    void OnInit() override;
    virtual void OnValueChanged(bool value);

protected:
    void OnUpdate() override;
};
