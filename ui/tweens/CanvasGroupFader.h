/*
 * Configures and holds one fade of a CanvasGroup, started on start, on enable or by hand. The
 * group is cached on creation, and the settings are read at each StartTween, so the setters do not
 * alter a fade already under way. Disabling kills the fade.
 */
#pragma once
// Fades the canvas group on its object from `initialAlpha` to `targetAlpha`.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/CanvasGroup.h"

class CanvasGroupFader : public engine::Component {
public:
    bool playOnStart = false;
    bool playOnEnable = true;
    float duration = 0.5f;
    float initialAlpha = 0;
    float targetAlpha = 1;
    tween::Ease scaleCurve = tween::Ease::Linear;
    float initialDelay = 0;
    float tweenDelay = 0;
    bool loop = true;
    // Together with initialDelay, the least length of a looping cycle, not a pause: by default
    // max(0 + 1.0, 0 + 0.5) = 1.0, so the 0.5 fade leaves 0.5 of rest.
    float loopDuration = 1.0f;
    tween::LoopType loopType = tween::LoopType::Restart;
    bool isInitialized = false;
    engine::Ref<ui::CanvasGroup> canvasGroupReference;
    tween::SequencePtr sequence;

    void StartTween(bool skipAnimation);
    void TryKillCanvasGroupFade();
    void Initialize();
    void SetAlpha(float alpha);
    // Uses 1 whatever targetAlpha is; a running fade is not stopped and writes over it.
    void ResetCanvasGroup() { SetAlpha(1); }
    ui::CanvasGroup* GetCanvasGroupReference() const { return canvasGroupReference.Get(); }
    void SetInitialDelay(float v) { initialDelay = v; }
    void SetFrom(float v) { initialAlpha = v; }
    void SetTo(float v) { targetAlpha = v; }
    void SetDuration(float v) { duration = v; }

protected:
    void OnCreate() override { Initialize(); }
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override { TryKillCanvasGroupFade(); }
};
