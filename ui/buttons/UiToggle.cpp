/*
 * Records toggle changes in OnValueChanged and starts the fades in OnUpdate, so several changes
 * within a frame cause one fade, to the last value.
 */
#include "ui/buttons/UiToggle.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"

void UiToggle::OnInit() {
    UIComponent::OnInit();
    toggle = GetGameObject().GetComponent<ui::Toggle>();
    ui::Toggle* t = toggle.Get();
    if (!t) return;
    engine::Ref<UiToggle> self(this);
    t->onValueChanged.AddListener([self](bool v) {
        if (UiToggle* u = self.Get()) u->OnValueChanged(v);
    });
    // The listener hears only later changes, so the starting value is passed in by hand.
    OnValueChanged(t->IsOn());
}

void UiToggle::OnValueChanged(bool value) {
    toggleValue = value;
    isDirty = true;
}

void UiToggle::OnUpdate() {
    if (!isDirty) return;
    ui::CanvasGroup* on = onEnable.Get();
    ui::CanvasGroup* off = onDisable.Get();
    if (on) {
        // Stops the fade still running on this group, so two do not drive its alpha at once.
        tween::Kill(on, false);
        ui::FadeTo(on, toggleValue ? 1.0f : 0.0f, kFadeDuration);
    }
    if (off) {
        tween::Kill(off, false);
        ui::FadeTo(off, toggleValue ? 0.0f : 1.0f, kFadeDuration);
    }
    isDirty = false;
}
