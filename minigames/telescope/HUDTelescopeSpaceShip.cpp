/*
 * Drives the ship through respawn, flight, crash and exit. ResetPosition freezes the body at its
 * start place and blinks it, and the end of the blink hands it to physics. From then on taps push
 * it up, OnFixedUpdate tilts it, and OnUpdate checks the band and eases flame and engine volume.
 * Trigger contacts and leaving the band both end in Crash, which reports through onCollision and
 * stays shut until the next ResetPosition. The body's simulated flag decides whether taps, tilt
 * and the band check apply.
 */
#include "minigames/telescope/HUDTelescopeSpaceShip.h"

#include <cmath>

#include "core/HapticsService.h"
#include "core/TransformExtensions.h"
#include "core/audio/AudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

namespace telescope_ship {
void KillTween(tween::TweenPtr& t) {
    // The pointer is moved out before the kill, so the tween's OnKill handler finds the member
    // already empty and leaves it alone.
    if (auto running = std::move(t); running && running->IsActive()) running->Kill(false);
}
}  // namespace telescope_ship

float HUDTelescopeSpaceShip::Now() const { return GetEngine().GetTime().GameTime(); }

void HUDTelescopeSpaceShip::OnInit() {
    UIComponent::OnInit();
    rigidbody = engine::Ref<physics::Rigidbody2D>(GetGameObject().GetComponent<physics::Rigidbody2D>());
    if (auto* t = TransformExtensions::FindRecursive(&GetTransform(), "PropulsionVFX"))
        propulsionVFX = engine::Ref<ui::RectTransform>(t->GetGameObject().GetComponent<ui::RectTransform>());
    if (auto* t = TransformExtensions::FindRecursive(&GetTransform(), "SpaceShipImage"))
        spaceShipImage = engine::Ref<ui::Image>(t->GetGameObject().GetComponent<ui::Image>());
    // The place where the ship was laid out becomes the place of every respawn.
    if (auto* rt = GetGameObject().GetComponent<ui::RectTransform>()) initialPosition = rt->AnchoredPosition();
    nextJumpAt = Now();
}

void HUDTelescopeSpaceShip::OnEnable() {
    if (auto* sound = AudioManager::Instance()) propulsionAudioVolune = sound->GetVolumeForAudioType(AudioType::Effect);
}

void HUDTelescopeSpaceShip::StopEngine() { TaskSound::Stop(propulsionAudioSource); }

void HUDTelescopeSpaceShip::OnDisable() {
    // The engine clip loops, so it would play on after the ship is disabled if it were not stopped
    // here.
    StopEngine();
    telescope_ship::KillTween(respawnSequence);
}

bool HUDTelescopeSpaceShip::Simulated() const {
    const physics::Rigidbody2D* rb = rigidbody.Get();
    return rb && rb->Simulated();
}

void HUDTelescopeSpaceShip::PlayMinigameSound(const std::string& name) const {
    if (!name.empty()) TaskSound::Play("Sounds/SFX/Minigames/" + name);
}

void HUDTelescopeSpaceShip::OnTriggerJump() {
    // Taps are dropped during the cooldown and while the body is not simulated, that is, during
    // the blink and the fly-out. A dropped tap does not extend the cooldown.
    if (Now() < nextJumpAt || !Simulated()) return;
    nextJumpAt = Now() + jumpCooldown;
    Jump();
}

void HUDTelescopeSpaceShip::Jump() {
    physics::Rigidbody2D* rb = rigidbody.Get();
    if (!rb) return;
    // Clearing the fall speed first gives each tap the same rise, however fast the ship was
    // dropping.
    rb->SetVelocity({0, 0});
    // With jumForce 2 and a fixed step of 0.02 s the impulse is 1000 * 2 * 0.02 = 40, so changing
    // the fixed step also changes the strength of a tap.
    rb->AddForce(engine::Vector2{0, 1} * (1000 * jumForce * GetEngine().GetTime().FixedDeltaTime()),
                 physics::ForceMode2D::Impulse);
    PlayHaptic(haptics::HapticType::LightImpact);
}

void HUDTelescopeSpaceShip::ResetPosition() {
    physics::Rigidbody2D* rb = rigidbody.Get();
    crashed_ = false;
    if (rb) rb->SetVelocity({0, 0});
    if (auto* rt = GetGameObject().GetComponent<ui::RectTransform>()) rt->SetAnchoredPosition(initialPosition);
    GetTransform().SetLocalEulerAngles({0, 0, 0});
    // Without simulation the ship hangs still while it blinks, and neither gravity nor the band
    // check can touch it.
    if (rb) rb->SetSimulated(false);
    // A loop that is already playing is kept, so a restart after a crash does not cut the engine
    // sound or stack a second one.
    if (!TaskSound::IsPlaying(propulsionAudioSource)) propulsionAudioSource = TaskSound::PlayLooping(engineSound);
    telescope_ship::KillTween(respawnSequence);
    auto* group = GetGameObject().GetComponent<ui::CanvasGroup>();
    if (!group) group = GetGameObject().AddComponent<ui::CanvasGroup>();
    auto blink = ui::FadeTo(group, 1, 0.35f);
    blink->From(0.0f);
    // An odd number of yoyo loops starting from 0 ends at full opacity. Five of 0.35 s take 1.75
    // s, which fits in the 2 s that the task's run waits after the reset.
    blink->SetLoops(5, tween::LoopType::Yoyo);
    engine::Ref<HUDTelescopeSpaceShip> self(this);
    blink->OnComplete([self] {
        auto* s = self.Get();
        if (!s) return;
        if (auto* body = s->rigidbody.Get()) {
            body->SetSimulated(true);
            body->SetVelocity({0, 0});
        }
        s->PlayMinigameSound(s->spawnSound);
    });
    blink->OnKill([self, raw = blink.get()] {
        // The handle is cleared just when it still points to this tween; a newer blink stored in
        // the meantime is kept.
        if (auto* s = self.Get(); s && s->respawnSequence.get() == raw) s->respawnSequence.reset();
    });
    respawnSequence = blink;
}

void HUDTelescopeSpaceShip::FlyOut() {
    // Physics must let go of the ship first, or gravity would work against the tween that moves
    // it.
    if (auto* rb = rigidbody.Get()) rb->SetSimulated(false);
    StopEngine();
    telescope_ship::KillTween(flyOutSequence);
    auto* rt = GetGameObject().GetComponent<ui::RectTransform>();
    auto seq = tween::NewSequence();
    auto turn = tween::LocalRotate(&GetTransform(), {0, 0, 0}, 0.3f);
    turn->SetEase(tween::Ease::OutBack);
    seq->Append(turn);
    // Joined to the turn, the flight starts together with it: 0.3 s of levelling inside 1.2 s of
    // moving 1000 units right.
    if (rt) seq->Join(ui::AnchorPosTo(rt, rt->AnchoredPosition() + engine::Vector2{1000, 0}, 1.2f));
    seq->SetEase(tween::Ease::InCubic);
    engine::Ref<HUDTelescopeSpaceShip> self(this);
    seq->OnKill([self, raw = seq.get()] {
        if (auto* s = self.Get(); s && s->flyOutSequence.get() == raw) s->flyOutSequence.reset();
    });
    flyOutSequence = seq;
    PlayMinigameSound(completedSound);
}

void HUDTelescopeSpaceShip::Crash(bool haptic) {
    if (crashed_) return;
    crashed_ = true;
    if (onCollision) onCollision();
    PlayMinigameSound(collisionSound);
    if (haptic) PlayHaptic(haptics::HapticType::Failure);
}

void HUDTelescopeSpaceShip::OnTriggerEnter2D(physics::Collider2D&) { Crash(true); }

void HUDTelescopeSpaceShip::OnFixedUpdate() {
    physics::Rigidbody2D* rb = rigidbody.Get();
    if (!rb || !rb->Simulated()) return;
    // The vertical speed is read as degrees: at scale 1 a fall of 30 aims at -30, while a rise of
    // 200 is held at 55.
    const float target = engine::Mathf::Clamp(rb->Velocity().y * rotationScale, -55.0f, 55.0f);
    float current = GetTransform().LocalEulerAngles().z;
    // Euler angles may be read as 0 to 360, so 350 becomes -10 and the ship turns the short way to
    // its target.
    if (current > 180) current -= 360;
    const float z = engine::Mathf::Lerp(current, target, GetEngine().GetTime().FixedDeltaTime() * rotationSpeed);
    GetTransform().SetLocalEulerAngles({0, 0, z});
}

void HUDTelescopeSpaceShip::OnUpdate() {
    UIComponent::OnUpdate();
    auto* rt = GetGameObject().GetComponent<ui::RectTransform>();
    const bool simulated = Simulated();
    if (rt && simulated && std::fabs(rt->AnchoredPosition().y) > movementBounds) Crash(false);
    // A ship that is not simulated counts as thrusting, which keeps the flame lit during the blink
    // and the fly-out.
    const bool thrusting = simulated ? rigidbody->Velocity().y > 0 : true;
    if (auto* flame = propulsionVFX.Get()) {
        const engine::Vector2 size = flame->SizeDelta();
        // The target is the first argument and the current width the second, so half the gap is
        // closed per frame: from 0 towards 45 it goes 22.5, 33.75 and so on.
        flame->SetSizeDelta({engine::Mathf::Lerp(thrusting ? 45.0f : 0.0f, size.x, 0.5f), size.y});
    }
    if (auto* engineSource = propulsionAudioSource.Get())
        engineSource->volume =
            engine::Mathf::Lerp(thrusting ? propulsionAudioVolune * 0.5f : 0.0f, engineSource->volume, 0.5f);
}
