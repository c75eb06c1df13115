#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace ui {

// Components on the object of a rect transform that want to hear when its size changes.
class RectTransformDimensionsListener {
public:
    virtual ~RectTransformDimensionsListener() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

// A transform with a rectangle placed in its parent's rectangle. Anchors (normalised in the
// parent rect) give the reference region; the pivot (normalised in the own rect) is the point
// that sits at anchoredPosition from the anchors' reference point; sizeDelta is the size beyond
// the anchors' span. The local position is derived from these and kept up to date when the
// parent's rect changes; editing the local or world position directly moves anchoredPosition.
class RectTransform : public engine::Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    engine::Vector2 AnchorMin() const { return anchorMin_; }
    engine::Vector2 AnchorMax() const { return anchorMax_; }
    engine::Vector2 Pivot() const { return pivot_; }
    engine::Vector2 AnchoredPosition() const { return anchoredPosition_; }
    engine::Vector3 AnchoredPosition3D() const;
    engine::Vector2 SizeDelta() const { return sizeDelta_; }
    engine::Vector2 OffsetMin() const;
    engine::Vector2 OffsetMax() const;

    void SetAnchorMin(engine::Vector2 v);
    void SetAnchorMax(engine::Vector2 v);
    void SetAnchors(engine::Vector2 min, engine::Vector2 max);
    // Keeps anchoredPosition: the rectangle moves around the new pivot.
    void SetPivot(engine::Vector2 v);
    void SetAnchoredPosition(engine::Vector2 v);
    void SetAnchoredPosition3D(engine::Vector3 v);
    void SetSizeDelta(engine::Vector2 v);
    void SetOffsetMin(engine::Vector2 v);
    void SetOffsetMax(engine::Vector2 v);
    // Makes the size on one axis `size`, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and sets the distance from it and the size (layout groups).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local space (its pivot at the origin).
    engine::Rect GetRect() const;
    engine::Vector2 Size() const { return size_; }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<engine::Vector3, 4> GetLocalCorners() const;
    std::array<engine::Vector3, 4> GetWorldCorners() const;
    // The parent's rect (a zero rect when the parent has none).
    engine::Rect ParentRect() const;

    // Recomputes this rect and its descendants from their parents (after changes made behind
    // its back, such as re-parenting of many objects).
    void ForceUpdateRectTransforms();

    // Called after the size of the rect changed; returns an id for removal.
    int AddDimensionsChangedListener(std::function<void()> fn);
    void RemoveDimensionsChangedListener(int id);

protected:
    void Changed() override;
    void OnCreate() override;

private:
    engine::Vector2 ReferencePoint(const engine::Rect& parent) const;
    engine::Vector2 ComputeSize(const engine::Rect& parent) const;
    void Apply();
    void AfterGeometryChange(engine::Vector2 oldSize, engine::Vector2 oldPivot);

    engine::Vector2 anchorMin_{0.5f, 0.5f};
    engine::Vector2 anchorMax_{0.5f, 0.5f};
    engine::Vector2 pivot_{0.5f, 0.5f};
    engine::Vector2 anchoredPosition_;
    engine::Vector2 sizeDelta_{100, 100};
    engine::Vector2 size_{100, 100};
    bool applying_ = false;
    bool synced_ = false;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
};

// The rect transform of a component's object, or nullptr.
RectTransform* GetRectTransform(const engine::Component& c);

}  // namespace ui
