/*
 * Chooses on each update between three faces: the dimmed icon of a dead player, a count of seconds
 * while the cooldown runs, and the icon with the base class's reach test once it is over.
 */
#include "hud/HUDKillButton.h"

#include <string>

#include "core/TransformExtensions.h"
#include "core/input/InputService.h"
#include "hud/HUDAvailability.h"
#include "hud/HUDCooldownFace.h"
#include "hud/MatchNetworkTime.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GameRunner.h"

void HUDKillButton::OnInit() {
    HUDInteractionButton::OnInit();
    buttonIcon = HUDCooldownFace::FindIcon(GetTransform());
    cooldownLabel = HUDCooldownFace::FindLabel(GetTransform());
}

void HUDKillButton::OnTriggerInteraction() {
    if (auto* input = InputService::Instance()) input->TriggerKillKey();
}

void HUDKillButton::OnUpdate() {
    const LocalPlayerView local = LocalPlayerView::Current();
    if (!local) return;
    if (local.IsDead()) {
        SetUsable(false, disableAlphaValue, false);
        HUDCooldownFace::ShowIcon(buttonIcon.Get(), cooldownLabel.Get());
        return;
    }
    const uint64_t now = MatchNetworkTime::Now();
    const uint64_t at = local.Cooldowns().turncloakMurderAvailableAt;
    // A time of zero counts as no cooldown. Past this branch the end time is later than now, so
    // the count below starts from a remaining time above zero.
    if (at == 0 || now >= at) {
        HUDCooldownFace::ShowIcon(buttonIcon.Get(), cooldownLabel.Get());
        UpdateAvailability(disableAlphaValue);
        return;
    }
    SetUsable(false, disableAlphaValue, false);
    HUDCooldownFace::ShowCount(buttonIcon.Get(), cooldownLabel.Get(), HUDAvailability::SecondsLeft(at, now));
}
