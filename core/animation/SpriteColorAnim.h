#pragma once
// Tweens the sprite renderer's colour; loops through the match (see MatchLoopedAnimation), going
// back to black when idle.
#include <memory>

#include "core/animation/MatchLoopedAnimation.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

class SpriteColorAnim : public MatchLoopedAnimation {
public:
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::Black();

    engine::Ref<render::SpriteRenderer> mSpriteRenderer;
    std::unique_ptr<render::MaterialPropertyBlock> mProperties;

    void UpdateValue() override;
    // Sets the sprite colour at once.
    void SetMaterialValues(engine::Color color);
    void OnInit() override;

protected:
    bool HasTarget() const override { return mSpriteRenderer && mProperties; }
    void ResetValue() override { SetMaterialValues(engine::Color::Black()); }
    bool StartsLoopOnlyWhenLooping() const override { return false; }
};
