#pragma once
// Sizes a container to the sum of its listed children's widths whenever one of them resizes.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

class ToolHorizontalContainer : public engine::Component {
public:
    engine::Ref<ui::RectTransform> container;
    std::vector<engine::Ref<ui::RectTransform>> childReferences;
    bool center = true;

    virtual void Execute();

protected:
    void OnCreate() override;
    void OnEnable() override;
    // The sum of the children's sizes on one axis (0 width, 1 height); false without children.
    bool SumChildren(int axis, float* total) const;
};
