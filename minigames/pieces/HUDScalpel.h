#pragma once
// A scalpel whose blade circles once around the pointer when it is used.
#include "minigames/pieces/HUDHandTool.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

class HUDScalpel : public HUDHandTool {
public:
    float animationRadius = 0;          // blade offset from the pointer during the circle, both axes
    float onClikAnimationDuration = 0;  // seconds for one full circle
    engine::Ref<ui::Image> image;       // child "ScalpelImage"
    engine::RoutineHandle animRoutine;
    engine::Vector3 initialPosition;

    void DoAnimation() override;
    void CleanAnimation() override;
    virtual engine::Routine RotateAroundCursor(engine::Vector3 point, engine::Vector3 axis, float angle,
                                               float duration);

protected:
    void OnInit() override;
    void OnUpdate() override;

private:
    void CompleteBladeTweens();
    tween::TweenPtr rotationTween_, positionTween_;
};
