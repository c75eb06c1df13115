#pragma once
// Shared behaviour of GraphicFader and TextFader: fades the alpha of a UI graphic (its colour
// stays) from `initialAlpha` to `targetAlpha`; `scaleCurve` eases the whole sequence.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Graphic.h"

class GraphicFaderBase : public engine::Component {
public:
    // Assignment replaces the callback.
    std::function<void()> onFadeComplete;
    bool playOnStart = false;
    bool playOnEnable = true;
    float duration = 0.5f;
    float initialAlpha = 0;
    float targetAlpha = 1;
    tween::Ease scaleCurve = tween::Ease::Linear;
    float initialDelay = 0;
    bool loop = true;
    float loopDuration = 1.0f;
    tween::LoopType loopType = tween::LoopType::Restart;
    bool isInitialized = false;
    tween::SequencePtr sequence;

    void Initialize();
    void TryKillImageFade();
    void SetInitialDelay(float v) { initialDelay = v; }
    void SetInitialAlpha(float v) { initialAlpha = v; }
    void SetTargetAlpha(float v) { targetAlpha = v; }
    void SetDuration(float v) { duration = v; }

protected:
    void Fade();
    void SetTargetAlphaNow(float alpha);
    virtual void CacheTarget() = 0;
    virtual ui::Graphic* FadeTarget() const = 0;

    void OnCreate() override { Initialize(); }
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override { TryKillImageFade(); }
};
