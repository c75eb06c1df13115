/*
 * Flips a boolean on a press and leaves the drawing to OnUpdate. The setters and the press just
 * mark the switch dirty, so several changes between two updates cost one redraw. isDirty starts
 * true, which makes the first update paint the initial look. SetState does not call onChangeState;
 * a press does.
 */
#include "minigames/pieces/HUDElectricBoxSwitch.h"

#include "core/HapticsService.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

void HUDElectricBoxSwitch::OnCreate() {
    stateImage = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    auto* image = stateImage.Get();
    // A private copy is kept because OnUpdate takes the material off the image while the switch is
    // not interactuable.
    if (image && image->Material())
        outlineMaterial = std::make_shared<render::Material>(*image->Material());
    else {
        outlineMaterial = std::make_shared<render::Material>();
        outlineMaterial->SetName(UIOutline::kMaterial);
    }
}

void HUDElectricBoxSwitch::SetInteractuable(bool value) {
    interactuable = value;
    isDirty = true;
}

void HUDElectricBoxSwitch::SetState(bool value) {
    state = value;
    isDirty = true;
}

void HUDElectricBoxSwitch::OnPointerDown(ui::PointerEventData&) {
    if (!interactuable) return;
    isDirty = true;
    state = !state;
    // Runs after the flip, so a callback that calls GetState reads the new value.
    if (onChangeState) onChangeState();
    TaskSound::Play(clickSFX);
    PlayHaptic(haptics::HapticType::LightImpact);
}

void HUDElectricBoxSwitch::OnUpdate() {
    if (!isDirty) return;
    if (auto* image = stateImage.Get()) {
        image->sprite = state ? onStateImage : offStateImage;
        image->SetMaterial(interactuable ? outlineMaterial : nullptr);
    }
    isDirty = false;
}
