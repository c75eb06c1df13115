#pragma once
// Tweens one float of the renderer's property block (the shared material is left alone), with
// an optional random sound per animation; loops through the match (see MatchLoopedAnimation).
#include <memory>
#include <string>

#include "core/animation/MatchLoopedAnimation.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

class MaterialValueAnim : public MatchLoopedAnimation {
public:
    std::string materialPropertyName;
    float startValue = 1;
    float endValue = 1;
    // Sound path with one number placeholder ("Sounds/Map/Door_{0}"); empty plays nothing.
    std::string soundEffectRoute;
    // Sound numbers run from 1 up to this, excluded (always 1 when it is 2 or less).
    int soundEffectsAmount = 0;

    engine::Ref<render::Renderer> mRenderer;
    std::unique_ptr<render::MaterialPropertyBlock> mProperties;

    void UpdateValue() override;
    void SetMaterialValues(float start, float end) {
        startValue = start;
        endValue = end;
    }
    // Writes the property at once.
    void SetMaterialValues(float value);
    void OnInit() override;

protected:
    bool HasTarget() const override { return mRenderer && mProperties; }
    void ResetValue() override { SetMaterialValues(0.0f); }

private:
    void PlaySound();
};
