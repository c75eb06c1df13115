/*
 * Moves the rocket by impulses, tilts it and reports its contact with the pad. Initialize has to
 * run first, as it finds the body and subscribes to the widget's button event; ResetRocket then
 * starts the engine loop at volume zero. After that, button events set targets for angle and
 * volume, OnUpdate eases the angle and limits the speed, and OnLateUpdate writes the volume. The
 * loop goes on playing while silent, so thrust only has to raise its volume.
 */
#include "minigames/landrocket/LandRocket.h"

#include <cmath>

#include "core/audio/AudioManager.h"
#include "minigames/landrocket/LandRocketTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "tasks/TaskSound.h"

namespace {
constexpr const char* kTargetName = "Target";

// Turns the short way round by wrapping the difference into the range from -180 up to, but not
// including, 180. From 350 to -20 it becomes -10, so t = 1 gives 340, the same direction as -20.
float LerpAngle(float a, float b, float t) {
    float d = std::fmod(b - a + 180.0f, 360.0f);
    // fmod keeps the sign of its first operand: in that example -190 stays -190 and needs 360
    // added to become 170.
    if (d < 0) d += 360.0f;
    return a + (d - 180.0f) * engine::Mathf::Clamp01(t);
}
}  // namespace

void LandRocket::Initialize(LandRocketTaskWidget& widget) {
    rigidbody = engine::Ref<physics::Rigidbody2D>(GetGameObject().GetComponent<physics::Rigidbody2D>());
    // Drops an earlier subscription, so a repeated Initialize does not leave two listeners that
    // push twice.
    Unsubscribe();
    widget_ = engine::Ref<LandRocketTaskWidget>(&widget);
    engine::Ref<LandRocket> self(this);
    listener_ = widget.OnButtonPressed.AddListener([self](engine::Vector3 d, bool pressed) {
        if (auto* r = self.Get()) r->OnButtonPressed(d, pressed);
    });
    if (auto* audio = AudioManager::Instance()) {
        normalVolume = audio->GetVolumeForAudioType(AudioType::Effect);
        targetVolume = normalVolume;
    }
}

void LandRocket::ResetRocket() {
    targetZAngle = 0;
    targetRotation = {0, 0, 0};
    GetTransform().SetLocalEulerAngles({0, 0, 0});
    if (auto* rb = rigidbody.Get()) rb->SetVelocity({0, 0});
    ShowVfx(false);
    // A fade left from the last round would go on writing its own volume over the zero set below.
    TryKillFadeOutCoroutine();
    // Started, or restarted from the top.
    if (loopSource.Get()) TaskSound::Stop(loopSource);
    loopSource = TaskSound::PlayLooping(ENGINE_LOOP);
    targetVolume = 0;
    SetLoopVolume(0);
    isColliding = false;
}

// A held button reports every frame, so the impulse is scaled by frame time: with magnitude 400
// and frames of 0.02 s each adds 8, or 400 over a second at any steady frame rate.
void LandRocket::OnButtonPressed(engine::Vector3 direction, bool pressed) {
    if (pressed) {
        if (auto* rb = rigidbody.Get()) {
            const float dt = GetEngine().GetTime().DeltaTime();
            rb->AddForce(engine::Vector2{direction.x, direction.y} * (magnitude * dt), physics::ForceMode2D::Impulse);
        }
        targetZAngle = direction.x > 0 ? -20.0f : direction.x < 0 ? 20.0f : 0.0f;
        const engine::Vector3 e = GetTransform().LocalEulerAngles();
        targetRotation = {e.x, e.y, targetZAngle};
        ShowVfx(true);
        // Has to come before the volume is raised, because stopping a running fade sets the loop
        // to 0.
        TryKillFadeOutCoroutine();
        targetVolume = normalVolume;
        SetLoopVolume(normalVolume);
        return;
    }
    ShowVfx(false);
    // A fade already under way is left to finish, so releasing a second button does not restart
    // it.
    if (!fadingOutSFX) {
        TryKillFadeOutCoroutine();
        fadeOutCoroutine = StartRoutine(FadeOutLoopSFX());
    }
}

engine::Routine LandRocket::FadeOutLoopSFX() {
    auto* source = loopSource.Get();
    if (!source) co_return;
    elapsedFadeTime = 0;
    fadingOutSFX = true;
    const float start = source->volume;
    while (elapsedFadeTime < fadeOutSFXTime) {
        targetVolume = start + (0 - start) * (elapsedFadeTime / fadeOutSFXTime);
        SetLoopVolume(targetVolume);
        elapsedFadeTime += GetEngine().GetTime().DeltaTime();
        co_await engine::NextFrame{};
    }
    targetVolume = 0;
    SetLoopVolume(0);
    fadingOutSFX = false;
}

void LandRocket::TryKillFadeOutCoroutine() {
    if (!fadeOutCoroutine.IsRunning()) return;
    // A stopped routine does not reach its own last lines, so the flag is cleared here; left on,
    // it would block the next fade.
    fadingOutSFX = false;
    SetLoopVolume(0);
    elapsedFadeTime = 0;
    StopRoutine(fadeOutCoroutine);
    fadeOutCoroutine = {};
}

void LandRocket::OnUpdate() {
    const float dt = GetEngine().GetTime().DeltaTime();
    const float z = LerpAngle(GetTransform().LocalEulerAngles().z, targetZAngle, dt);
    GetTransform().SetLocalEulerAngles({targetRotation.x, targetRotation.y, z});
    if (auto* rb = rigidbody.Get()) {
        const engine::Vector2 v = rb->Velocity();
        // A soft limit: with a maximum of 100, a speed of 120 falls to 114, 108.3, 102.9 and 97.7
        // over four frames without thrust.
        if (v.Magnitude() > maxVelocity) rb->SetVelocity(v * 0.95f);
    }
    isColliding = false;
    // Lets the lean die away after release, from -20 to -18 to -16.2; a held button sets the full
    // angle again each frame.
    targetZAngle *= 0.9f;
}

// A lasting change of volume must go through targetVolume, since a value given only to
// SetLoopVolume is overwritten here.
void LandRocket::OnLateUpdate() { SetLoopVolume(targetVolume); }

// Takes only the first contact since the last update. On the pad the body is stopped before the
// landing is reported.
void LandRocket::OnCollisionEnter2D(const physics::Collision2D& collision) {
    if (isColliding) return;
    isColliding = true;
    if (collision.otherName != kTargetName) return;
    if (auto* rb = rigidbody.Get()) rb->SetVelocity({0, 0});
    OnRocketLanded.Invoke(true);
}

// The end of a contact counts only in the frame in which a contact began (isColliding is cleared
// every frame): a rocket that touched the pad stays landed when it drifts off later.
void LandRocket::OnCollisionExit2D(const physics::Collision2D& collision) {
    if (!isColliding) return;
    isColliding = false;
    if (collision.otherName == kTargetName) OnRocketLanded.Invoke(false);
}

void LandRocket::ShowVfx(bool show) {
    for (auto& v : vfx)
        if (auto* g = v.Get()) g->SetActive(show);
}

void LandRocket::SetLoopVolume(float v) {
    if (auto* source = loopSource.Get()) source->volume = v;
}

void LandRocket::OnDisable() {
    TryKillFadeOutCoroutine();
    TaskSound::Stop(loopSource);
}

// Can be called repeatedly: an id of -1 means no subscription, and a widget that is gone is
// skipped.
void LandRocket::Unsubscribe() {
    if (auto* w = widget_.Get(); w && listener_ >= 0) w->OnButtonPressed.RemoveListener(listener_);
    listener_ = -1;
    widget_ = {};
}

void LandRocket::OnDestroy() { Unsubscribe(); }
