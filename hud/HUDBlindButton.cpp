/*
 * Reads the local player's blind cooldown and stock every frame and picks one of three faces:
 * usable icon, dimmed countdown, or dimmed icon. A click goes to the input service as the blind
 * key. OnInit finds the child labels by path, and later uses check their Refs, so a missing child
 * is skipped.
 */
#include "hud/HUDBlindButton.h"

#include <string>

#include "core/input/InputService.h"
#include "hud/HUDAvailability.h"
#include "hud/HUDCooldownFace.h"
#include "hud/MatchNetworkTime.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GameRunner.h"

void HUDBlindButton::OnInit() {
    UIComponent::OnInit();
    button = GetGameObject().GetComponent<ui::Button>();
    buttonIcon = HUDCooldownFace::FindIcon(GetTransform());
    cooldownLabel = HUDCooldownFace::FindLabel(GetTransform());
    if (engine::Transform* q = GetTransform().Find("Quantity/QuantityLabel"))
        quantityLabel = q->GetGameObject().GetComponent<ui::Text>();
    if (engine::Transform* k = GetTransform().Find("HotKey")) keyLabel = &k->GetGameObject();
    engine::Ref<HUDBlindButton> self(this);
    if (ui::Button* b = button.Get())
        b->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->OnTriggerBlind();
        });
    if (engine::GameObject* k = keyLabel.Get()) k->SetActive(false);
}

void HUDBlindButton::OnTriggerBlind() {
    if (auto* input = InputService::Instance()) input->TriggerBlindKey();
}

// Has to run every frame, since Fade moves the opacity only one step: at 0.016 s a frame it closes
// 32% of the gap.
void HUDBlindButton::SetUsable(bool usable) {
    if (ui::Button* b = button.Get()) b->interactable = usable;
    if (ui::CanvasGroup* g = GetCanvasGroup()) g->interactable = usable;
    HUDAvailability::Fade(GetCanvasGroup(), usable ? 1.0f : disableAlphaValue);
}

void HUDBlindButton::OnUpdate() {
    const LocalPlayerView local = LocalPlayerView::Current();
    if (!local) return;
    const uint64_t now = MatchNetworkTime::Now();
    const uint64_t at = local.Cooldowns().turncloakBlindAvailableAt;
    const int remaining = local.Cooldowns().turncloakBlindsRemaining;
    // A time of 0 means no cooldown; the button is free again at the moment now equals at.
    const bool cooling = at != 0 && now < at;
    if (!local.IsDead() && remaining > 0 && !cooling) {
        SetUsable(true);
        HUDCooldownFace::ShowIcon(buttonIcon.Get(), cooldownLabel.Get());
    } else if (!local.IsDead() && remaining > 0) {
        SetUsable(false);
        // 1500 ms left shows as 2, so the count does not read 0 while cooling.
        HUDCooldownFace::ShowCount(buttonIcon.Get(), cooldownLabel.Get(), HUDAvailability::SecondsLeft(at, now));
    } else {
        // Dead or out of blinds: no countdown, even if one runs.
        SetUsable(false);
        HUDCooldownFace::ShowIcon(buttonIcon.Get(), cooldownLabel.Get());
    }
    if (ui::Text* q = quantityLabel.Get()) q->SetText(std::to_string(remaining));
}
