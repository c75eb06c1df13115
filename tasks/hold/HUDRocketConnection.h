#pragma once
// One clamp of the rocket of the repeated hold game: open at anchored (0, 0), closed at
// closedPosition.
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIComponent.h"

class HUDRocketConnection : public UIComponent {
public:
    engine::Ref<ui::RectTransform> connectionExtent;
    engine::Vector2 closedPosition;

    // To closedPosition: a 0.5 s tween when animate, else at once.
    void SetClosed(bool animate);
    // To (0, 0) in 0.75 s, OutSine.
    void SetOpen();
};
