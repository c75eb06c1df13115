/*
 * Keeps a switch's sprite, label and outline in step with its on/off state. Clicks and direct
 * calls both end in Switch, whose feedback argument decides whether listeners, sounds and haptic
 * follow. Init comes first, because it finds the image and gives it the material that SetHighlight
 * edits.
 */
#include "minigames/pieces/HUDLightSwitch.h"

#include "core/HapticsService.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

namespace {
constexpr float kThickness = 2.25f;
}

void HUDLightSwitch::Init() {
    image = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    // A copy per switch, so that outlining this one leaves others built from the same reference
    // unchanged.
    auto copy = highlightReference ? std::make_shared<render::Material>(*highlightReference)
                                   : std::make_shared<render::Material>();
    if (!highlightReference) copy->SetName(UIOutline::kMaterial);
    if (auto* img = image.Get()) img->SetMaterial(copy);
}

void HUDLightSwitch::OnPointerClick(ui::PointerEventData&) {
    if (switchable) Switch(!isOn, true);
}

void HUDLightSwitch::Switch(bool on, bool feedback) {
    isOn = on;
    if (auto* img = image.Get()) img->sprite = on ? onImage : offImage;
    SetHighlight(!on);
    if (auto* g = (on ? offText : onText).Get()) g->SetActive(false);
    if (auto* g = (on ? onText : offText).Get()) g->SetActive(true);
    if (!feedback) return;
    // Raised after the state and visuals are set, so a listener already sees GetIsOn() as true.
    // Switching off gives sound and haptic but no event.
    if (on) onSwitchOn_.Raise();
    TaskSound::Play(SWITCH_SFX);
    if (!secondarySFX.empty()) TaskSound::Play(secondarySFX);
    PlayHaptic(haptics::HapticType::LightImpact);
}

void HUDLightSwitch::SetHighlight(bool value) {
    ui::Image* img = image.Get();
    if (!img || !img->Material()) return;
    UIOutline::SetBorder(*img->Material(), value, kThickness, highlightColor);
}
