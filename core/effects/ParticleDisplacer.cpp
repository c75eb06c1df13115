/*
 * Applies the inherited move to a separate particle object, and can replay it in a loop that
 * OnStart begins and OnDestroy stops.
 */
#include "core/effects/ParticleDisplacer.h"

void ParticleDisplacer::DisplaceSprite(std::function<void()> callback) {
    KillMove();
    if (!mParticleSystem) return;
    mParticleSystem->SetActive(true);
    Move(mParticleSystem->GetTransform(), std::move(callback));
}

void ParticleDisplacer::OnStart() {
    if (mParticleSystem) mParticleSystem->SetActive(false);
    if (isLooping) loop_ = StartRoutine(LoopEffect());
}

engine::Routine ParticleDisplacer::LoopEffect() {
    while (isLooping) {
        engine::Ref<engine::GameObject> particles = mParticleSystem;
        DisplaceSprite([particles] {
            if (particles) particles->SetActive(false);
        });
        // The wait counts from the start of the move. If it is shorter than delay plus
        // displacementTime, the next round kills the move and its hiding callback never runs.
        co_await engine::Seconds{effectDuration};
    }
}

void ParticleDisplacer::OnDestroy() {
    if (loop_) StopRoutine(loop_);
    Displacer::OnDestroy();
}
