/*
 * Finds the button at start and, on a click, turns soundEffect and customSoundName into a path for
 * PlayUISound, which ignores the empty path of None.
 */
#include "ui/buttons/ButtonHelper.h"

#include "platform/engine/GameObject.h"

void ButtonHelper::OnStart() {
    mainButton = GetGameObject().GetComponent<ui::Button>();
    ui::Button* b = mainButton.Get();
    if (!b) return;
    engine::Ref<ButtonHelper> self(this);
    b->onClick.AddListener([self] {
        if (ButtonHelper* h = self.Get()) h->OnClick();
    });
}

void ButtonHelper::OnClick() { uisound::PlayUISound(uisound::SoundPath(soundEffect, customSoundName)); }
