#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/LayoutElement.h"

namespace ui {

// Sizes its own rect to its content's min or preferred size, per axis.
class ContentSizeFitter : public engine::Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool IsSelfController() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

// Runs layout passes over a rect transform's subtree in the order: horizontal sizes of every
// element (children first), horizontal placement (parents first), then the same vertically.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(class RectTransform& root);
    // Rebuilds every layout root of the current engine: each enabled layout controller whose
    // parent holds none.
    static void RebuildAll(engine::Engine& engine);
};

}  // namespace ui
