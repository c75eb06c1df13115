#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

namespace ui {

// Moves its content rect inside its viewport by dragging and scrolling, per axis, with inertia
// after a drag and the content kept inside the viewport (Clamped, Elastic eases back) unless
// Unrestricted. normalizedPosition is 0 at the left/bottom end and 1 at the right/top end.
class ScrollRect : public engine::Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    engine::Ref<RectTransform> content;
    engine::Ref<RectTransform> viewport;  // empty: the scroll rect's own rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after one second
    float scrollSensitivity = 1;
    UIEvent<engine::Vector2> onValueChanged;

    engine::Vector2 Velocity() const { return velocity_; }
    void SetVelocity(engine::Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    engine::Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(engine::Vector2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* View() const;
    // Content and view bounds in the view's local space.
    bool Bounds(engine::Rect* contentBounds, engine::Rect* viewBounds) const;
    void SetNormalizedPositionOnAxis(int axis, float v);
    // How far the content must move to be back inside the view (0 where it is).
    engine::Vector2 CalculateOffset(engine::Vector2 delta) const;
    void SetContentAnchoredPosition(engine::Vector2 p);
    bool LocalPointer(const PointerEventData& e, engine::Vector2* out) const;

    engine::Vector2 velocity_;
    bool dragging_ = false;
    engine::Vector2 pointerStart_;
    engine::Vector2 contentStart_;
    engine::Vector2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace ui
