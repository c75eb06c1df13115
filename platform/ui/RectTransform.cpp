/*
 * Keeps a rect's size and local position in step with its parent through anchors, pivot, sizeDelta
 * and anchoredPosition. Setters store their fields and call Apply, which derives size and local
 * position from them; Changed goes the other way and recovers anchoredPosition from a position set
 * elsewhere. Both finish in AfterGeometryChange, which re-applies child rects and reports size
 * changes to listeners.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"

namespace ui {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

RectTransform* GetRectTransform(const engine::Component& c) { return dynamic_cast<RectTransform*>(&c.GetTransform()); }

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<RectTransform*>(Parent())) return p->GetRect();
    // Under a parent without a RectTransform the anchors add nothing, and the size is simply
    // sizeDelta.
    return {};
}

// The point anchoredPosition is measured from: the pivot's fraction of the way between the
// anchors. Anchors 0 and 1 with pivot 0.5 give the middle of the parent.
Vector2 RectTransform::ReferencePoint(const Rect& parent) const {
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {parent.x + parent.width * a.x, parent.y + parent.height * a.y};
}

Vector2 RectTransform::ComputeSize(const Rect& parent) const {
    // In a parent 200 wide, anchors 0.25 and 0.75 with a sizeDelta of 20 give 200 * 0.5 + 20 =
    // 120.
    return {parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::GetRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

Vector3 RectTransform::AnchoredPosition3D() const {
    return {anchoredPosition_.x, anchoredPosition_.y, LocalPosition().z};
}

Vector2 RectTransform::OffsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::OffsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::Apply() {
    Vector2 oldSize = size_;
    Rect parent = ParentRect();
    size_ = ComputeSize(parent);
    Vector2 ref = ReferencePoint(parent);
    Vector3 local = LocalPosition();
    // Marks the position write as our own, so that Changed does not derive anchoredPosition from
    // it.
    applying_ = true;
    SetLocalPosition({ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, local.z});
    applying_ = false;
    synced_ = true;
    AfterGeometryChange(oldSize, pivot_);
}

void RectTransform::Changed() {
    if (applying_) return;
    // The local position (or the parent) changed from outside: derive anchoredPosition from it.
    Vector2 oldSize = size_;
    Rect parent = ParentRect();
    size_ = ComputeSize(parent);
    Vector2 ref = ReferencePoint(parent);
    Vector3 local = LocalPosition();
    anchoredPosition_ = {local.x - ref.x, local.y - ref.y};
    synced_ = true;
    AfterGeometryChange(oldSize, pivot_);
}

void RectTransform::OnCreate() {
    if (!synced_) Apply();
}

void RectTransform::AfterGeometryChange(Vector2 oldSize, Vector2 oldPivot) {
    const bool resized = !(oldSize == size_);
    // Children hang off this rect's min corner, which moves with size and pivot.
    if (resized || !(oldPivot == pivot_)) {
        for (engine::Transform* child : Children())
            if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Apply();
    }
    if (!resized) return;
    for (auto* l : GetGameObject().GetComponents<RectTransformDimensionsListener>())
        l->OnRectTransformDimensionsChange();
    // Iterates over a copy, so a callback may add or remove listeners. One removed during the loop
    // is still called this round.
    auto snapshot = listeners_;
    for (auto& [id, fn] : snapshot)
        if (fn) fn();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Apply();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::SetPivot(Vector2 v) {
    Vector2 oldPivot = pivot_;
    pivot_ = v;
    Vector2 oldSize = size_;
    Apply();
    // Apply hands over the new pivot as the old one, so a change of pivot alone would not reach
    // the children. If the size changed, Apply has already updated them.
    if (oldSize == size_ && !(oldPivot == pivot_)) {
        for (engine::Transform* child : Children())
            if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Apply();
    }
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    Apply();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    anchoredPosition_ = {v.x, v.y};
    // The depth goes in first because Apply reads z back from the local position.
    Vector3 local = LocalPosition();
    applying_ = true;
    SetLocalPosition({local.x, local.y, v.z});
    applying_ = false;
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    Apply();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the min corner and leaves the max corner alone: an offset of 10 shrinks the size by 10
    // and, with pivot 0.5, shifts the position by 5.
    Vector2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // ComputeSize solved for sizeDelta: 150 wanted across a fully stretched parent of 200 gives
    // -50.
    Rect parent = ParentRect();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    // Both anchors on this axis collapse onto the edge, which ends any stretching; the other axis
    // is untouched. With size 40, inset 10 and pivot 0.5, the position is 30 from the left or -30
    // from the top.
    const float anchor = end ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        anchoredPosition_.x = end ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchoredPosition_.y = end ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    Apply();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.YMax(), 0}, Vector3{r.XMax(), r.YMax(), 0}, Vector3{r.XMax(), r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    for (auto& p : c) p = TransformPoint(p);
    return c;
}

void RectTransform::ForceUpdateRectTransforms() {
    // The parent goes first, since each child computes from its parent's rect.
    Apply();
    for (engine::Transform* child : Children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->ForceUpdateRectTransforms();
}

int RectTransform::AddDimensionsChangedListener(std::function<void()> fn) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void RectTransform::RemoveDimensionsChangedListener(int id) {
    std::erase_if(listeners_, [&](const auto& p) { return p.first == id; });
}

}  // namespace ui
