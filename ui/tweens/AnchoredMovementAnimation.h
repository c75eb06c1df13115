/*
 * Holds the settings, the cached rect transform and the one held sequence of an anchored move. The
 * end points and timing are read when StartTween builds the sequence, so a setter called later
 * takes effect at the next start. Initialize has to find the rect transform before a move or a
 * reset can do anything.
 */
#pragma once
// Moves the anchored position of its rect transform from (from.x, from.y) to (to.x, to.y) after
// `initialDelay`; when looping, every cycle waits `loopDelay` + `initialDelay` and then moves.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/RectTransform.h"

class AnchoredMovementAnimation : public engine::Component {
public:
    // Looping cycles have no end, so they do not reach this by themselves while `loop` is on.
    std::function<void()> onMovementComplete;
    bool playOnAwake = false;
    bool playOnEnable = true;
    float duration = 0.5f;
    // StartTween uses x and y; z is ignored.
    engine::Vector3 from{0, 0, 0};
    engine::Vector3 to{0, 0, 0};
    tween::Ease scaleCurve = tween::Ease::Linear;
    float initialDelay = 0;
    bool loop = true;
    float loopDelay = 1.0f;
    bool isInitialized = false;
    // Recorded once by Initialize and not updated by later moves.
    engine::Vector2 initialAnchoredPosition;
    tween::SequencePtr sequence;
    engine::Ref<ui::RectTransform> rectTransform;

    void StartTween();
    void Initialize();
    void ResetAnchoredPosition();
    void DestroySequence();
    void SetInitialDelay(float v) { initialDelay = v; }
    void SetFrom(engine::Vector3 v) { from = v; }
    void SetTo(engine::Vector3 v) { to = v; }
    void SetDuration(float v) { duration = v; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { DestroySequence(); }
    void OnDestroy() override { DestroySequence(); }
};
