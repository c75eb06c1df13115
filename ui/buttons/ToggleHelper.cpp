/*
 * Picks the on or off sound from the toggle's new value; both share customSoundName, which is used
 * only by the Custom effect.
 */
#include "ui/buttons/ToggleHelper.h"

#include "platform/engine/GameObject.h"

void ToggleHelper::OnStart() {
    toggle = GetGameObject().GetComponent<ui::Toggle>();
    ui::Toggle* t = toggle.Get();
    if (!t) return;
    engine::Ref<ToggleHelper> self(this);
    t->onValueChanged.AddListener([self](bool v) {
        if (ToggleHelper* h = self.Get()) h->OnValueChanged(v);
    });
}

void ToggleHelper::OnValueChanged(bool value) {
    uisound::PlayUISound(uisound::SoundPath(value ? soundEffectOn : soundEffectOff, customSoundName));
}
