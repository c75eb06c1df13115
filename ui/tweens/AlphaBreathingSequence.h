#pragma once
// Breathes the alpha of the UI graphic on its object: up to `maxValue` and back to `minValue`
// in `beatSpeed` each, then a pause of `delayBetweenLoops`, endlessly.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Graphic.h"

class AlphaBreathingSequence : public engine::Component {
public:
    float maxValue = 0;
    float minValue = 0;
    float beatSpeed = 0;
    float initDelay = 0;
    float delayBetweenLoops = 0;
    tween::Ease easeType = tween::Ease::InOutSine;
    tween::LoopType loopType = tween::LoopType::Yoyo;
    tween::SequencePtr breathingSequence;
    engine::Ref<ui::Graphic> graphicComponent;
    bool initialized = false;

    void Init();
    void StartSequence();
    void TryStopSequence();
    void ResetAlpha();
    float InitDelay() const { return initDelay; }
    float DelayBetweenLoops() const { return delayBetweenLoops; }
    void SetIniDelay(float v) { initDelay = v; }
    void SetPatheDelay(float v) { delayBetweenLoops = v; }
    void SetBeathSpeed(float v) { beatSpeed = v; }

protected:
    void OnStart() override { Init(); }
    void OnDisable() override;
    void OnDestroy() override { TryStopSequence(); }
};
