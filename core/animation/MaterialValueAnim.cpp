/*
 * Each animation takes the renderer's current property block, tweens one float in it from
 * startValue to endValue and writes the block back at every step. The sound is started along with
 * the tween, so it does not wait for the delay.
 */
#include "core/animation/MaterialValueAnim.h"

#include "core/CompositeFormat.h"
#include "core/Logger.h"
#include "core/audio/AudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void MaterialValueAnim::OnInit() {
    mRenderer = engine::Ref<render::Renderer>(GetComponent<render::Renderer>());
    mProperties = std::make_unique<render::MaterialPropertyBlock>();
    if (mRenderer) mRenderer->GetPropertyBlock(*mProperties);
}

void MaterialValueAnim::SetMaterialValues(float value) {
    if (!mRenderer || !mProperties) return;
    mProperties->SetFloat(materialPropertyName, value);
    mRenderer->SetPropertyBlock(*mProperties);
}

void MaterialValueAnim::UpdateValue() {
    if (!mRenderer || !mProperties) return;
    KillAnimation();
    // Read again before each animation, so that values set on the renderer since the last one
    // survive when the whole block is written back.
    mRenderer->GetPropertyBlock(*mProperties);
    float length = NextLifetime();
    engine::Ref<MaterialValueAnim> self(this);
    auto t = tween::To<float>(
        [self]() -> float {
            // The callbacks hold a Ref instead of a plain pointer: once the component is gone, Get
            // gives null and they touch nothing.
            MaterialValueAnim* a = self.Get();
            return a && a->mProperties ? a->mProperties->GetFloat(a->materialPropertyName) : 0.0f;
        },
        [self](const float& v) {
            if (MaterialValueAnim* a = self.Get()) a->SetMaterialValues(v);
        },
        endValue, length);
    t->SetTarget(this);
    t->SetAliveCheck([self] { return self.Get() != nullptr; });
    t->From(startValue);
    t->SetDelay(delay);
    t->SetEase(animationCurve.AsEase());
    myRoutine = t;
    PlaySound();
}

void MaterialValueAnim::PlaySound() {
    if (soundEffectRoute.empty()) return;
    // An amount of 4 draws 1, 2 or 3; an amount of 2 leaves only 1, so no draw is made.
    int number = soundEffectsAmount > 2 ? GetEngine().GetRandom().Range(1, soundEffectsAmount) : 1;
    std::string path;
    // The route is configurable text, so a format that cannot be filled in is logged and costs
    // only the sound; the tween is already stored by then.
    try {
        path = StringFormat(soundEffectRoute, number);
    } catch (const std::exception& e) {
        Logger::Warning(this, "Unusable sound route {0}: {1}", soundEffectRoute, e.what());
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(path, AudioType::Effect, 1.0f);
}
