#pragma once
// Scales its element uniformly so that it fits inside its parent (Smallest) or covers it (Largest).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/RectTransform.h"

class UiAspectRatioScaler : public engine::Component, public ui::RectTransformDimensionsListener {
public:
    enum class FitMode { Smallest = 0, Largest = 1 };

    FitMode fitMode = FitMode::Smallest;
    engine::Vector2 padding{0, 0};
    engine::Ref<ui::RectTransform> parentRect;
    engine::Ref<ui::RectTransform> childRect;

    void OnRectTransformDimensionsChange() override;
    // The fitted scale for the current rects (1 when one is missing or degenerate).
    float ComputeScale() const;

protected:
    void OnStart() override { FindRects(); }

private:
    void FindRects();
};
