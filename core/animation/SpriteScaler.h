#pragma once
// Grows its object from nothing to its desired scale every time it is enabled.
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

class SpriteScaler : public engine::Component {
public:
    engine::Vector3 DesiredScale{0, 0, 0};
    float scalingTime = 2;
    float delay = 2;
    tween::Ease easeCurve = tween::Ease::InOutQuad;
    tween::TweenPtr myRoutine;

    void ScaleSprite();

protected:
    void OnEnable() override;
    void OnDestroy() override;
};
