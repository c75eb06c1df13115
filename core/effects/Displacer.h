#pragma once
// Moves its object between two local positions with a tween.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

class Displacer : public engine::Component {
public:
    engine::Vector3 fromPosition{0, 0, 0};
    engine::Vector3 toPosition{0, 0, 0};
    float displacementTime = 2;
    float delay = 0;
    tween::Ease easeCurve = tween::Ease::InOutQuad;
    bool playOnAwake = false;
    tween::TweenPtr myRoutine;

    // Replaces a running move without completing it (its callback does not run); callback runs
    // when this move completes.
    virtual void DisplaceSprite(std::function<void()> callback = {});

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void KillMove();
    // Tweens target's local position from fromPosition (at once) to toPosition.
    void Move(engine::Transform& target, std::function<void()> callback);
};
