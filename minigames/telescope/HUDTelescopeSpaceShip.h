#pragma once
// The ship seen through the telescope: falls under gravity, rises by a push on each tap, tilts
// with its vertical speed; blinks while it respawns and flies out at the end of a run.
#include <functional>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIComponent.h"

class HUDTelescopeSpaceShip : public UIComponent, public physics::ContactReceiver2D {
public:
    float rotationScale = 1;
    float rotationSpeed = 0.5f;
    float jumForce = 2;
    float jumpCooldown = 0.2f;
    std::string collisionSound, spawnSound, completedSound;  // names under "Sounds/SFX/Minigames/"
    std::string engineSound;                                 // the looping engine clip
    float movementBounds = 0;
    float nextJumpAt = 0;
    float propulsionAudioVolune = 1;
    engine::Ref<ui::Image> spaceShipImage;
    engine::Vector2 initialPosition;
    engine::Ref<physics::Rigidbody2D> rigidbody;
    engine::Ref<ui::RectTransform> propulsionVFX;
    engine::Ref<audio::AudioSource> propulsionAudioSource;
    tween::TweenPtr respawnSequence, flyOutSequence;
    std::function<void()> onCollision;

    void OnTriggerJump();
    void Jump();
    void ResetPosition();
    void FlyOut();
    bool Simulated() const;

    void OnTriggerEnter2D(physics::Collider2D& other) override;

protected:
    void OnInit() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

private:
    float Now() const;
    void PlayMinigameSound(const std::string& name) const;
    void StopEngine();
    // One crash per flight: a second contact or the band check before the respawn is ignored.
    void Crash(bool haptic);

    bool crashed_ = false;
};
