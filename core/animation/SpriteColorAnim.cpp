/*
 * Animates the colour field of the sprite renderer found by OnInit. UpdateValue replaces the
 * running tween with a new one from startColor to endColor, whose steps come back through
 * SetMaterialValues.
 */
#include "core/animation/SpriteColorAnim.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"

void SpriteColorAnim::OnInit() {
    mSpriteRenderer = engine::Ref<render::SpriteRenderer>(GetComponent<render::SpriteRenderer>());
    mProperties = std::make_unique<render::MaterialPropertyBlock>();
}

void SpriteColorAnim::SetMaterialValues(engine::Color color) {
    if (mSpriteRenderer) mSpriteRenderer->color = color;
}

void SpriteColorAnim::UpdateValue() {
    if (!mSpriteRenderer || !mProperties) return;
    // Two live tweens would both write the colour, so the old one goes first.
    KillAnimation();
    float length = NextLifetime();
    engine::Ref<SpriteColorAnim> self(this);
    auto t = tween::To<engine::Color>(
        [self]() -> engine::Color {
            // The Ref gives null once the component is gone; the getter then falls back to black.
            SpriteColorAnim* a = self.Get();
            return a && a->mSpriteRenderer ? a->mSpriteRenderer->color : engine::Color::Black();
        },
        [self](const engine::Color& c) {
            if (SpriteColorAnim* a = self.Get()) a->SetMaterialValues(c);
        },
        endColor, length);
    t->SetTarget(this);
    t->SetAliveCheck([self] { return self.Get() != nullptr; });
    t->From(startColor);
    t->SetDelay(delay);
    t->SetEase(animationCurve.AsEase());
    myRoutine = t;
}
