/*
 * Draws a cast fishing line and runs the animations, sounds and effects around it.
 * CreateFishingLine prepares the line, the free hook and the hidden splash; TriggerRodLineUpdate
 * then starts a routine that moves them each frame while the player is fishing. The event methods
 * set animator parameters and start or release effects, but the routine learns of a bite from the
 * player's fishing state, not from them. Reset undoes a cast and drops the line, so
 * CreateFishingLine has to run again before the next one.
 */
#include "fishing/LocalPlayerRod.h"

#include <algorithm>
#include <cmath>

#include "core/HapticsService.h"
#include "core/MathfExtensions.h"
#include "fishing/FishingMath.h"
#include "core/audio/AudioManager.h"
#include "core/pools/EffectManager.h"
#include "core/pools/PoolManager.h"
#include "match/GamePlayer.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"

using engine::Vector3;
using namespace FishingMath;

namespace {

// Empties the caller's reference even when no pool exists; a kept one could point at an object the
// pool has handed out again.
void ReleaseRodEffect(engine::Ref<engine::GameObject>& effect) {
    if (effect && PoolManager::HasInstance())
        if (auto* pool = PoolManager::Instance()) pool->ReleaseObject(effect);
    effect.Reset();
}

engine::GameObject* RodEffectFromPool(const char* path) {
    auto* pool = PoolManager::HasInstance() ? PoolManager::Instance() : nullptr;
    return pool ? pool->GetObject(path, nullptr) : nullptr;
}

}  // namespace

void LocalPlayerRod::OnCreate() {
    if (!rodAnimator) rodAnimator = GetGameObject().GetComponent<animation::Animator>();
    if (!rodAudioSource) rodAudioSource = GetGameObject().GetComponent<audio::AudioSource>();
}

void LocalPlayerRod::OnDestroy() {
    // The routine stops first so that it no longer moves effects that go back to the pool. Both
    // splashes were detached from the rod and have to be released separately.
    if (lineCoroutine) StopRoutine(lineCoroutine);
    StopSound();
    ReleaseRodEffect(hookVFX);
    ReleaseRodEffect(fishBaitedVFX);
}

// Acts on whichever source rodAudioSource holds now: the rod's own at first, later the one
// returned for the last splash or bite sound.
void LocalPlayerRod::StopSound() {
    if (!AudioManager::HasInstance()) return;
    if (auto* audio = AudioManager::Instance(); audio && rodAudioSource) audio->Stop(rodAudioSource.Get());
}

void LocalPlayerRod::CreateFishingLine() {
    if (rodLine) return;
    auto lines = GetGameObject().GetComponentsInChildren<render::LineRenderer>(true);
    if (!lines.empty()) {
        render::LineRenderer* line = lines.front();
        // Reset leaves the width at 0, so it is restored here; all 12 points start on the rod tip
        // until the routine spreads them.
        line->widthMultiplier = 0.05f;
        line->positions.assign(LINE_SEGMENTS, rodHook ? rodHook->Position() : GetTransform().Position());
        rodLine = line;
    }
    if (auto* hook = hookObject.Get()) {
        // Once detached, the hook stays where the routine puts it and doesn't swing with the rod.
        hook->SetParent(nullptr, true);
        hook->SetLocalScale(Vector3::One() * kHookLocalScale);
    }
    hookVFX = RodEffectFromPool(kHookSplash);
    if (auto* vfx = hookVFX.Get()) {
        vfx->GetTransform().SetParent(nullptr, true);
        vfx->SetActive(false);
    }
}

void LocalPlayerRod::TriggerRodLineUpdate(GamePlayer* player) {
    // Two routines would write the same hook and line, so an earlier one is stopped.
    if (lineCoroutine) StopRoutine(lineCoroutine);
    lineCoroutine = StartRoutine(UpdateLineRenderer(engine::Ref<GamePlayer>(player)));
}

void LocalPlayerRod::OnRodCast(bool strength) {
    auto* a = rodAnimator.Get();
    if (!a) return;
    a->SetBool("catchedFish", false);
    a->ResetTrigger("ReleaseRod");
    a->ResetTrigger("FishHooked");
    a->ResetTrigger("FishBaited");
    a->SetTrigger(strength ? "CastRodHard" : "CastRodSoft");
}

void LocalPlayerRod::OnReleaseRod(bool isLocalPlayer) {
    if (isLocalPlayer) StopSound();
    auto* a = rodAnimator.Get();
    if (!a) return;
    a->ResetTrigger("FishHooked");
    a->ResetTrigger("FishBaited");
    a->SetTrigger("ReleaseRod");
}

void LocalPlayerRod::OnFishBaited(GamePlayer* player) {
    const bool local = player && player->IsLocalPlayer();
    if (local && AudioManager::HasInstance())
        if (auto* audio = AudioManager::Instance())
            rodAudioSource = audio->Play(kBiteSound, AudioType::Effect, 1, false);
    if (auto* a = rodAnimator.Get(); a && a->HasController()) {
        a->ResetTrigger("ReleaseRod");
        a->ResetTrigger("FishHooked");
        a->SetTrigger("FishBaited");
    }
    if (local) {
        if (auto* effects = EffectManager::Instance())
            playerSurpriseBaitVFX = effects->CreateAndParentTo(kExclamationMark, player->MainTransform());
        PlayHaptic(haptics::HapticType::MediumImpact);
    }
    // Taken from the pool once and kept for further bites until Reset; the line routine moves it
    // along with the hook.
    if (!fishBaitedVFX) {
        fishBaitedVFX = RodEffectFromPool(kFishSplash);
        if (auto* vfx = fishBaitedVFX.Get()) vfx->GetTransform().SetParent(nullptr, true);
    }
}

void LocalPlayerRod::OnFishHooked(GamePlayer* player) {
    if (auto* a = rodAnimator.Get(); a && a->HasController()) {
        a->ResetTrigger("ReleaseRod");
        a->ResetTrigger("FishBaited");
        a->SetTrigger("FishHooked");
    }
    // The surprise mark goes even without a player. The old sweat effect is released before a new
    // one is made, so repeated calls don't stack them.
    ReleaseRodEffect(playerSurpriseBaitVFX);
    if (!player) return;
    ReleaseRodEffect(playerSweatVFX);
    engine::Transform* head =
        player->MainTransform() ? player->MainTransform()->FindBreadthFirst("HatContainer") : nullptr;
    if (auto* effects = EffectManager::Instance()) playerSweatVFX = effects->CreateAndParentTo(kSweatDrops, head);
}

void LocalPlayerRod::OnFishCatched(bool status) {
    if (auto* a = rodAnimator.Get()) a->SetBool("catchedFish", status);
}

void LocalPlayerRod::OnFishEscaping(bool status) {
    if (auto* a = rodAnimator.Get(); a && a->HasController()) a->SetTrigger(status ? "FishEscaping" : "FishHooked");
}

void LocalPlayerRod::OnPlayerMoving(bool isMoving) {
    if (auto* a = rodAnimator.Get()) a->SetBool("isMoving", isMoving);
}

// Negative during the flight, positive after it. The first branch falls from -5 at r = 0 through
// about -10.9 at 0.5 to -100 at 1. The second starts near 97 just past 1, is about 6.9 at 2 and
// rests on its floor of 5 from about 2.3.
float LocalPlayerRod::GetRodTension(float r) {
    if (r <= 1) return std::clamp(-5.0f - 95.0f * r * r * r * r, -100.0f, -3.0f);
    return std::clamp(97.0f - 93.0f * (1.0f - std::pow(2.0f, -10.0f * (r - 1.0f) * 0.5f)), 5.0f, 100.0f);
}

// Holds the player by Ref because it may be destroyed between two frames; that ends the loop just
// as isFishing turning false does.
engine::Routine LocalPlayerRod::UpdateLineRenderer(engine::Ref<GamePlayer> player) {
    const float castedAt = GameNow();
    rodLineTension = -7;
    for (;;) {
        GamePlayer* p = player.Get();
        if (!p || !p->fishing.isFishing) break;
        const Vector3 rodPosition = p->fishing.fishingRodPosition;
        const Vector3 tip = rodHook ? rodHook->Position() : GetTransform().Position();
        const float d = Vector3::Distance(p->Position(), rodPosition);
        // The clamp keeps flight between 0.4 and 1, so the division below never meets zero. Past
        // the landing r keeps growing while c stops at 1.
        const float flight = std::clamp(d / 6.0f, 400.0f, 1000.0f) / 1000.0f;
        const float r = (GameNow() - castedAt) / flight;
        const float c = std::clamp(r, 0.0f, 1.0f);
        // Fast start, slow end: at c = 0.5 the hook has already covered 0.9375 of the way.
        const float e = 1 - std::pow(1 - c, 4.0f);
        Vector3 b = Vector3::Lerp(tip, rodPosition, e);
        const float h = 0.5f * std::clamp(d, 0.0f, 1.0f);
        // Adds an arc in z: a straight ramp up to h at c = 0.6, then a parabola down to 0 at c =
        // 1. Both formulas give h at 0.6, so nothing jumps. With a distance of 1 or more h is 0.5,
        // and c = 0.8 adds 0.375.
        if (c < 0.6f)
            b.z += h * c / 0.6f;
        else
            b.z += h * (1 - std::pow((c - 0.6f) / 0.4f, 2.0f));
        if (p->fishing.baitedFishId != 0 || p->fishing.hookedFishId != 0) {
            b = b + Vector3{RandomRange(-1, 1), 0, RandomRange(-1, 1)} * 0.1f;
            if (auto* vfx = hookVFX.Get()) vfx->SetActive(false);
            // Covers 1% of the remaining way to 100 per frame, so its speed depends on the frame
            // rate.
            rodLineTension += (100 - rodLineTension) * 0.01f;
        } else {
            if (c >= 1) {
                if (auto* vfx = hookVFX.Get()) vfx->SetActive(true);
                // This branch runs every frame after landing, but the sound and haptic belong to
                // the first one; Reset clears the flag.
                if (!rodLineInLake) {
                    if (AudioManager::HasInstance())
                        if (auto* audio = AudioManager::Instance())
                            rodAudioSource =
                                audio->PlayAtPosition(kSplashSound, GetTransform().Position(), AudioType::Effect, 1);
                    rodLineInLake = true;
                    if (p->IsLocalPlayer()) PlayHaptic(haptics::HapticType::LightImpact);
                }
                // From three flight times on, tension creeps to 7 from its present value, which
                // also relaxes a line left tight by a fish that is gone.
                if (r >= 3)
                    rodLineTension += (7 - rodLineTension) * 0.01f;
                else
                    rodLineTension = GetRodTension(r);
            } else {
                rodLineTension = GetRodTension(r);
            }
        }
        const Vector3 hookPoint = b + offset;
        if (auto* line = rodLine.Get())
            line->SetPositions(
                MathfExtensions::GenerateCatenary(tip, hookPoint, rodLineTension, LINE_SEGMENTS, Vector3::Forward()));
        if (auto* hook = hookObject.Get()) hook->SetPosition(hookPoint);
        const Vector3 above = hookPoint + Vector3::Up();
        if (auto* vfx = hookVFX.Get()) vfx->GetTransform().SetPosition(above);
        lastFishingPosition = above;
        if (auto* vfx = fishBaitedVFX.Get()) vfx->GetTransform().SetPosition(above);
        co_await engine::NextFrame{};
    }
    // Clears the handle so that a later trigger or Reset doesn't stop a routine that has ended.
    lineCoroutine = {};
}

void LocalPlayerRod::Reset() {
    // The parent is set before the rest pose because the local rotation is relative to it. An
    // inactive or disabled rod skips the reparenting but still gets the pose.
    if (GetGameObject().ActiveInHierarchy() && Enabled())
        if (auto* hook = hookObject.Get()) {
            hook->SetParent(&GetTransform(), true);
            hook->SetLocalScale(Vector3::One() * kHookLocalScale);
        }
    if (auto* hook = hookObject.Get(); hook && hookRestTransform) {
        hook->SetLocalRotation(hookRestTransform->LocalRotation());
        hook->SetPosition(hookRestTransform->Position());
    }
    offset = {};
    if (auto* line = rodLine.Get()) {
        const Vector3 tip = rodHook ? rodHook->Position() : GetTransform().Position();
        // Just the first two points move to the tip; the zero width hides the others.
        if (line->positions.size() < 2) line->positions.resize(2);
        line->positions[0] = tip;
        line->positions[1] = tip;
        line->widthMultiplier = 0;
    }
    ReleaseRodEffect(hookVFX);
    ReleaseRodEffect(fishBaitedVFX);
    ReleaseRodEffect(playerSurpriseBaitVFX);
    ReleaseRodEffect(playerSweatVFX);
    rodLine.Reset();
    rodLineInLake = false;
    StopSound();
    if (lineCoroutine) StopRoutine(lineCoroutine);
    lineCoroutine = {};
}
