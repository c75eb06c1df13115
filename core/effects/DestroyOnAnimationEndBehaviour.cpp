/*
 * Finishes off an animated object once its state has played out: it places the optional effect and
 * sound, then destroys the object. Both managers are looked up at the moment of use, and a missing
 * one skips only its own part.
 */
#include "core/effects/DestroyOnAnimationEndBehaviour.h"

#include "core/Logger.h"
#include "core/TransformExtensions.h"
#include "core/audio/AudioManager.h"
#include "core/pools/EffectManager.h"
#include "platform/engine/Transform.h"

void DestroyOnAnimationEndBehaviour::OnStateUpdate(engine::GameObject& animatorObject, float normalizedTime) {
    // The negated >= also returns for a NaN time, which a plain < would let through. A time of
    // 0.99 waits; 0.999 goes on.
    if (!animatorObject.IsAlive() || !(normalizedTime >= kEndTime)) return;
    if (!onDestroyVFXPath.empty()) {
        engine::Transform* at =
            TransformExtensions::FindRecursive(&animatorObject.GetTransform(), transformPositionToCreateAtName);
        if (!at) {
            // Keep the effect: leave it where the object itself was.
            Logger::Warning(&animatorObject, "No child {0} to place effect {1}; using the object",
                            transformPositionToCreateAtName, onDestroyVFXPath);
            at = &animatorObject.GetTransform();
        }
        if (EffectManager* effects = EffectManager::Instance())
            effects->CreateAtPosition(onDestroyVFXPath, *at, vfxDuration);
        if (!onDestroySFXPath.empty()) {
            if (AudioManager* audio = AudioManager::Instance()) audio->Play(onDestroySFXPath, AudioType::Effect, 1.0f);
        }
    }
    // Destruction comes last because the effect is placed from this object's transforms.
    engine::Destroy(&animatorObject);
}
