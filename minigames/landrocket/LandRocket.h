/*
 * Declares the rocket's tuning values and the targets that its input, physics and frame callbacks
 * share. Button events write targetZAngle and targetVolume, and the per-frame methods carry them
 * over to the transform and the sound source.
 */
#pragma once
// The rocket of the landing game: a 2D body pushed by the arrow buttons, tilting towards the
// side it is pushed to, with a looping engine sound that fades out when no button pushes.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/UIEvent.h"

class LandRocketTaskWidget;

class LandRocket : public engine::Component, public physics::ContactReceiver2D {
public:
    static constexpr const char* ENGINE_LOOP = "Sounds/SFX/SFX_FlappyShipLoop";

    engine::Vector3 targetRotation{0, 0, 0};
    float targetZAngle = 0;
    // At the default of 0 the buttons give no push; the template sets 400.
    float magnitude = 0;
    float maxVelocity = 100;
    engine::Ref<physics::Rigidbody2D> rigidbody;
    std::vector<engine::Ref<engine::GameObject>> vfx;
    // Set by a contact and cleared in each update, so it marks a contact that has just begun, not
    // one that lasts.
    bool isColliding = false;
    ui::UIEvent<bool> OnRocketLanded;
    engine::Ref<audio::AudioSource> loopSource;
    // Loudness under thrust, read from the effect volume in Initialize; it stays 1 when there is
    // no audio manager.
    float normalVolume = 1;
    bool fadingOutSFX = false;
    float fadeOutSFXTime = 0.5f;
    float elapsedFadeTime = 0;
    float targetVolume = 0;
    engine::RoutineHandle fadeOutCoroutine;

    void Initialize(LandRocketTaskWidget& widget);
    void ResetRocket();
    void OnButtonPressed(engine::Vector3 direction, bool pressed);

    void OnCollisionEnter2D(const physics::Collision2D& collision) override;
    void OnCollisionExit2D(const physics::Collision2D& collision) override;

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine FadeOutLoopSFX();
    void TryKillFadeOutCoroutine();
    void ShowVfx(bool show);
    void SetLoopVolume(float v);
    void Unsubscribe();

    engine::Ref<LandRocketTaskWidget> widget_;
    int listener_ = -1;
};
