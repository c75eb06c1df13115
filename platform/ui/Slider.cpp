/*
 * Keeps a value within a range and shows it by moving the anchors of a fill rect and a handle
 * rect. Pointer input becomes a fraction along an area, then a value, and goes through the same
 * setter as changes made by code. That setter clamps, ignores an unchanged value, refreshes the
 * visuals and only then notifies, so listeners see the slider already up to date.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/ui/RectTransformUtility.h"

namespace ui {

void Slider::OnCreate() {
    Selectable::OnCreate();
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // Sorting the two ends lets the range run backwards, with min_ above max_.
    v = engine::Mathf::Clamp(v, std::fmin(min_, max_), std::fmax(min_, max_));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    // Needed even when the value stays the same, since Set returns early then but the fraction has
    // changed: 5 is 0.5 of 0 to 10, but 0.25 of 0 to 20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // A range with no length reads as 0.
    if (engine::Mathf::Approximately(min_, max_)) return 0;
    return engine::Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(engine::Mathf::Lerp(min_, max_, t)); }

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    // Writes only the sliding axis, so the anchors across it stay as they were set up. At t = 0.3
    // a normal fill spans 0 to 0.3 with the handle at 0.3; a reversed one spans 0.7 to 1 with the
    // handle at 0.7.
    auto set = [&](engine::Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (auto* fill = fillRect.Get()) {
        engine::Vector2 mn = fill->AnchorMin(), mx = fill->AnchorMax();
        set(mn, reversed ? 1 - t : 0);
        set(mx, reversed ? 1 : t);
        fill->SetAnchors(mn, mx);
    }
    if (auto* handle = handleRect.Get()) {
        engine::Vector2 mn = handle->AnchorMin(), mx = handle->AnchorMax();
        float at = reversed ? 1 - t : t;
        set(mn, at);
        set(mx, at);
        handle->SetAnchors(mn, mx);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    // Positions along the fill's parent area when there is one, else along the slider itself.
    RectTransform* area = nullptr;
    if (auto* fill = fillRect.Get()) area = dynamic_cast<RectTransform*>(fill->Parent());
    if (!area) area = GetRectTransform(*this);
    if (!area) return;
    engine::Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera, &local))
        return;
    engine::Rect r = area->GetRect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float size = vertical ? r.height : r.width;
    if (size <= 0) return;
    // The local point is relative to the pivot, so the rect's min edge is subtracted first. In a
    // 200 wide rect with a centred pivot, r.x is -100 and local.x = -40 gives 60 / 200 = 0.3.
    float t = vertical ? (local.y - r.y) / size : (local.x - r.x) / size;
    // Dragging beyond either end holds the value at that end.
    t = engine::Mathf::Clamp01(t);
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base call records the press for the tint; the value then jumps to the pressed point
    // without waiting for a drag.
    Selectable::OnPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    UpdateFromPointer(e);
}

}  // namespace ui
