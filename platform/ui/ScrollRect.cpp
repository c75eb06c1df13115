/*
 * Scrolls a content rect by changing its anchored position, in answer to drags, the wheel, code
 * and leftover velocity. Input handlers work out a wanted position, ask how far that would leave
 * the view, and hand the result to one setter that respects the enabled axes and raises the change
 * event. A drag records its start when it begins, and each later event is measured from there. The
 * late update pulls overshoot back, applies inertia when no drag is on, and samples velocity while
 * one is, so the release has a speed to continue with.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Mathf.h"
#include "platform/ui/RectTransformUtility.h"

namespace ui {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

RectTransform* ScrollRect::View() const {
    if (auto* v = viewport.Get()) return v;
    return GetRectTransform(*this);
}

// The outputs are written only when true is returned. Content corners go through world space into
// the view's space, so the content's own scale and rotation are included in the box.
bool ScrollRect::Bounds(Rect* contentBounds, Rect* viewBounds) const {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return false;
    *viewBounds = view->GetRect();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& w : c->GetWorldCorners()) {
        Vector3 l = view->InverseTransformPoint(w);
        x0 = std::min(x0, l.x);
        y0 = std::min(y0, l.y);
        x1 = std::max(x1, l.x);
        y1 = std::max(y1, l.y);
    }
    *contentBounds = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Tests the content as if it had already moved by delta, so a position can be corrected before it
// is applied. With a view from 0 to 100 and content from 0 to 300, a delta of 20 leaves a gap at
// the low end and gives -20; a delta of -250 puts the content at -250 to 50 and gives 50.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb, vb;
    if (!Bounds(&cb, &vb)) return offset;
    auto axis = [](float cMin, float cMax, float vMin, float vMax, float d) {
        cMin += d;
        cMax += d;
        // Content smaller than the view keeps its min edge at the view's (top for y below).
        if (cMax - cMin < vMax - vMin) return 0.0f;
        if (cMin > vMin) return vMin - cMin;
        if (cMax < vMax) return vMax - cMax;
        return 0.0f;
    };
    if (horizontal) offset.x = axis(cb.x, cb.XMax(), vb.x, vb.XMax(), delta.x);
    if (vertical) {
        float cMin = cb.y + delta.y, cMax = cb.YMax() + delta.y;
        if (cMax - cMin < vb.height) {
            // For a view from 0 to 100 and content from 10 to 50, this gives 50, which brings the
            // two top edges together.
            offset.y = vb.YMax() - cMax;  // short content sits at the top
        } else {
            offset.y = axis(cb.y, cb.YMax(), vb.y, vb.YMax(), delta.y);
        }
    }
    return offset;
}

// An axis that is turned off keeps its current coordinate. When nothing changes, the early return
// keeps listeners from being called; otherwise they run after the move and receive the new
// normalized position.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 cur = c->AnchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(NormalizedPosition());
}

Vector2 ScrollRect::NormalizedPosition() const {
    Rect cb, vb;
    if (!Bounds(&cb, &vb)) return {};
    auto norm = [](float cMin, float cSize, float vMin, float vSize) {
        // Content no larger than the view has no scroll range, so the result is just 0 or 1 and
        // the division below cannot hit zero. For larger content, size 300 starting at -50 in a
        // view of 100 starting at 0 gives 50 / 200 = 0.25.
        if (cSize <= vSize) return vMin > cMin ? 1.0f : 0.0f;
        return (vMin - cMin) / (cSize - vSize);
    };
    return {norm(cb.x, cb.width, vb.x, vb.width), norm(cb.y, cb.height, vb.y, vb.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(0, v); }

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(1, v); }

void ScrollRect::SetNormalizedPositionOnAxis(int axis, float v) {
    Rect cb, vb;
    if (!Bounds(&cb, &vb) || !content.Get()) return;
    const bool x = axis == 0;
    float hidden = x ? cb.width - vb.width : cb.height - vb.height;
    // Inverts the normalized formula: with 200 hidden and a view starting at 0, v = 0.25 puts the
    // content's min edge at -50. The position then shifts by the gap between that edge and the
    // present one.
    float targetMin = (x ? vb.x : vb.y) - v * hidden;
    Vector2 pos = content->AnchoredPosition();
    (x ? pos.x : pos.y) += targetMin - (x ? cb.x : cb.y);
    // Move on this axis even when dragging on it is turned off.
    bool& enabled = x ? horizontal : vertical;
    bool was = enabled;
    enabled = true;
    SetContentAnchoredPosition(pos);
    enabled = was;
}

bool ScrollRect::LocalPointer(const PointerEventData& e, Vector2* out) const {
    RectTransform* view = View();
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera, out);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // A press stops a glide at once, before it is known whether a drag will follow.
    if (e.button == PointerEventData::InputButton::Left) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !content.Get()) return;
    // From the press, so the content stays under the pointer past the drag threshold.
    PointerEventData atPress = e;
    atPress.position = e.pressPosition;
    // If the press cannot be projected onto the view, dragging_ stays as it was and no new start
    // is recorded.
    if (!LocalPointer(atPress, &pointerStart_)) return;
    contentStart_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !content.Get()) return;
    Vector2 local;
    if (!LocalPointer(e, &local)) return;
    // Working from the start of the drag rather than the last event keeps rounding and corrections
    // from adding up.
    Vector2 pos = contentStart_ + (local - pointerStart_);
    Vector2 offset = CalculateOffset(pos - content->AnchoredPosition());
    if (movementType == MovementType::Clamped) pos += offset;
    if (movementType == MovementType::Elastic) {
        // Past the edge the content follows with growing resistance.
        if (offset.x != 0) pos.x -= offset.x - offset.x / (1 + std::fabs(offset.x) / 100.0f);
        if (offset.y != 0) pos.y -= offset.y - offset.y / (1 + std::fabs(offset.y) / 100.0f);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // velocity_ is left alone here, so the late update can carry the movement on.
    if (e.button == PointerEventData::InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content.Get()) return;
    Vector2 d = e.scrollDelta;
    d.y *= -1;  // wheel up moves the content down
    if (vertical && !horizontal) {
        // On a one-axis view the stronger wheel component drives that axis. A scrollDelta of (5,
        // 1) is (5, -1) after the flip and ends as (0, 5) when only vertical is on.
        if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
        d.y = 0;
    }
    Vector2 pos = content->AnchoredPosition() + d * scrollSensitivity;
    // Elastic gets the full correction here, as Clamped does, so the wheel does not stretch past
    // the edge the way a drag can.
    if (movementType != MovementType::Unrestricted) pos += CalculateOffset(pos - content->AnchoredPosition());
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Without this, the first drag sample after enabling again would measure speed against an old
    // position.
    hasPrev_ = false;
}

void ScrollRect::OnLateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = GetEngine().GetTime().UnscaledDeltaTime();
    // A zero delta asks for the overshoot at the present position.
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset.x != 0 || offset.y != 0 || velocity_.SqrMagnitude() > 0)) {
        Vector2 pos = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float& p = axis == 0 ? pos.x : pos.y;
            float o = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::Elastic && o != 0) {
                // Ease back inside over about `elasticity` seconds.
                float k = elasticity > 0 ? std::fmin(1.0f, dt / elasticity) : 1.0f;
                // The offset is worked out afresh each frame, so the return slows as it nears the
                // edge. With elasticity 0.1 and dt 0.02, k is 0.2 and an overshoot of 50 shrinks
                // to 40, then 32.
                p += o * k;
                v = 0;
            } else if (inertia) {
                // Raising the rate to the power dt makes the decay independent of frame rate: at
                // 0.135, a speed of 1000 is 135 after one second, however many frames that took.
                v *= std::pow(decelerationRate, dt);
                // The decay alone would approach zero without reaching it, so slow movement is cut
                // off here.
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->AnchoredPosition());
        SetContentAnchoredPosition(pos);
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vector2 v = (c->AnchoredPosition() - prevPosition_) / dt;
        // Blends towards the measured speed to smooth out uneven pointer events. At dt 0.02 the
        // weight is 0.2, so from rest a measured 500 gives 100.
        velocity_ = Vector2::Lerp(velocity_, v, dt * 10);
    }
    // Recorded on frames without a drag too, so the first sample of a new drag spans a single
    // frame.
    prevPosition_ = c->AnchoredPosition();
    hasPrev_ = true;
}

}  // namespace ui
