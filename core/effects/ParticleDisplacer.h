#pragma once
// Shows a particle object, moves it like Displacer and, when looping, hides it at the end of
// each move and repeats every effectDuration seconds.
#include "core/effects/Displacer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class ParticleDisplacer : public Displacer {
public:
    engine::Ref<engine::GameObject> mParticleSystem;
    bool isLooping = true;
    // Period of the loop in seconds.
    float effectDuration = 5;

    void DisplaceSprite(std::function<void()> callback = {}) override;
    engine::Routine LoopEffect();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::RoutineHandle loop_;
};
