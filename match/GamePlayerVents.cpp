// A player's vent: the deferred id update, entering with its delayed hiding, leaving and the
// forced reset when the match leaves play.
#include "characters/BaseCharacterEquipment.h"
#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "characters/LocalPlayerPet.h"
#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/input/InputService.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"

namespace {
void SetInVent(bool inVent) {
    if (auto* input = InputService::Instance()) input->SetIsInVent(inVent);
}
}  // namespace

void GamePlayer::OnPlayerVentIdUpdated(uint8_t ventId) {
    // Cancelling the previous wait means only the newest id is applied: ids 3 and then 0 arriving
    // in one frame end in a single update to 0.
    StopRoutine(ventUpdateRoutine_);
    ventUpdateRoutine_ = StartRoutine(DeferredVentUpdate(ventId));
}

// The id is taken by value, so it stays valid in the coroutine across its waits.
engine::Routine GamePlayer::DeferredVentUpdate(uint8_t ventId) {
    co_await engine::EndOfFrame{};
    auto* runner = GameRunner::Current();
    if (!runner) co_return;
    if (runner->CurrentState() == GameState::InGame) {
        HandleVentIdUpdate(ventId, true);
        co_return;
    }
    // Applied without animation once the match is in play again.
    while (true) {
        // The runner is looked up again after each wait because it may have gone meanwhile; in
        // that case the update is dropped.
        co_await engine::NextFrame{};
        runner = GameRunner::Current();
        if (!runner) co_return;
        if (runner->CurrentState() == GameState::InGame) break;
    }
    ventUpdateRoutine_ = {};
    HandleVentIdUpdate(ventId, false);
}

void GamePlayer::HandleVentIdUpdate(uint8_t ventId, bool playAnimation) {
    const uint8_t previous = inVentId;
    inVentId = ventId;
    if (ventId != 0) {
        // Moving from vent 2 to vent 5 gives fromOutside false, so the cooldown, entry animation
        // and hiding delay are not started again.
        OnEnteredVent(previous == 0, playAnimation);
    } else {
        isHiddenInVent = false;
        if (IsLocalPlayer()) {
            SetInVent(false);
            PlayHaptic(haptics::HapticType::MediumImpact);
        }
        // An update from 0 to 0 skips the exit steps, yet the event below is still raised.
        if (previous != 0) OnExitedVent(playAnimation);
    }
    if (auto* character = bodyCharacter.Get())
        if (auto* current = character->CurrentBody()) current->OnTriggerVentAnimation();
    OnVentIdUpdatedEvent e;
    e.playerId = id;
    e.oldVentId = previous;
    e.newVentId = ventId;
    e.wasOutside = previous == 0;
    e.playAnimation = playAnimation;
    e.isLocalPlayer = IsLocalPlayer();
    RaiseEvent(e);
}

void GamePlayer::OnEnteredVent(bool fromOutside, bool playAnimation) {
    auto* a = animator.Get();
    if (a) {
        // Both triggers are cleared first so that one left unconsumed by an earlier change cannot
        // play after this one.
        a->ResetTrigger("exitVent");
        a->ResetTrigger("toVent");
    }
    if (fromOutside) {
        ventExitCooldown = kVentExitCooldown;
        if (playAnimation && a && a->hasController) a->SetTrigger("toVent");
        StopRoutine(ventEntryRoutine_);
        ventEntryRoutine_ = StartRoutine(DelayedVentEntry());
    }
    if (auto* vfx = deaccelerationVFX.Get()) vfx->SetActive(false);
}

engine::Routine GamePlayer::DelayedVentEntry() {
    co_await engine::Seconds{kVentHideDelay};
    // Until the delay ends the player has a vent id but the body is still shown; OnExitedVent
    // stops this routine, so a quick exit never reaches the hiding.
    isHiddenInVent = true;
    if (IsLocalPlayer()) {
        SetInVent(true);
        PlayHaptic(haptics::HapticType::MediumImpact);
    }
    if (auto* b = body.Get()) b->SetActive(false);
    if (auto* pet = playerPet.Get()) pet->Hide();
}

void GamePlayer::OnExitedVent(bool playAnimation) {
    auto* a = animator.Get();
    if (a) {
        a->ResetTrigger("exitVent");
        a->ResetTrigger("toVent");
    }
    ventExitCooldown = kVentExitCooldown;
    StopRoutine(ventEntryRoutine_);
    if (auto* b = body.Get()) b->SetActive(true);
    if (auto* pet = playerPet.Get()) pet->Show();
    if (playAnimation && a && a->hasController) {
        a->SetBool("stun", effects.isAffectedByStickyBugs);
        a->SetTrigger("exitVent");
    }
    if (auto* vfx = deaccelerationVFX.Get()) vfx->SetActive(true);
}

void GamePlayer::ForceVentStateReset() {
    const uint8_t previous = inVentId;
    isHiddenInVent = false;
    inVentId = 0;
    if (IsLocalPlayer()) SetInVent(false);
    // A queued DeferredVentUpdate may be waiting for the match to be in play; left running, it
    // would put its vent id back then.
    StopRoutine(ventUpdateRoutine_);
    // Runs even when the player was in no vent, so the body and pet are shown and the cooldown
    // restarts in either case.
    OnExitedVent(false);
    if (previous != 0 && IsLocalPlayer()) {
        OnVentIdUpdatedEvent e;
        e.playerId = id;
        e.oldVentId = previous;
        e.newVentId = 0;
        e.wasOutside = false;
        e.playAnimation = false;
        e.isLocalPlayer = true;
        RaiseEvent(e);
    }
}
