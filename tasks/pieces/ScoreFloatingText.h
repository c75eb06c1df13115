#pragma once
// The pooled score text shown where the player scored ("+10", "-5"); it fades away in 1 s and
// returns itself to its pool.
#include "core/pools/PoolableObject.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

class ScoreFloatingText : public PoolableObject {
public:
    static constexpr const char* POSITIVE = "+{0}";
    static constexpr const char* NEGATIVE = "{0}";

    engine::Ref<ui::Text> pointsEntry;
    engine::Color positiveScore{0.3f, 0.9f, 0.3f, 1};
    engine::Color negativeScore{0.95f, 0.3f, 0.25f, 1};
    tween::TweenPtr fadeTween;

    void SetPointsEntry(int points);
    // Alpha 1 -> 0 over 1 s (InQuart); back to the pool when the fade ends.
    void AnimateScore();

protected:
    void OnDisable() override;
};
