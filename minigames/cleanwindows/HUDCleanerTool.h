#pragma once
// The cleaning cloth: follows the pointer and squeezes while pressed.
#include "minigames/pieces/HUDHandTool.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

class HUDCleanerTool : public HUDHandTool {
public:
    engine::Vector3 lastPosition;

    void DoAnimation() override;

protected:
    void OnUpdate() override;

private:
    void ScaleTo(float scale);
    tween::TweenPtr scaleTween_;
};
