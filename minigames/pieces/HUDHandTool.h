#pragma once
// A tool in the player's hand: a picture that follows the pointer inside an area of the widget
// and runs a short animation when the player presses.
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIComponent.h"

class HUDHandTool : public UIComponent {
public:
    engine::Ref<ui::Canvas> canvas;
    engine::Vector2 offset;                         // from the pointer, in the area's local units
    float clickCooldown = 0;                        // seconds between two animations (where a tool uses it)
    engine::Ref<ui::RectTransform> movementBounds;  // the canvas rectangle when empty
    engine::Ref<ui::RectTransform> canvasRect;
    tween::SequencePtr animSequence;
    float nextClickAt = 0;  // game time

    virtual void FollowMouse();
    virtual void DoAnimation() {}
    virtual void CleanAnimation();

protected:
    void OnInit() override;
    void OnUpdate() override;
    float GameTime() const;
    bool PrimaryDown() const;
    bool PrimaryUp() const;
};
