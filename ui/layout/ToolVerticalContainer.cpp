/*
 * Sizes the other axis: the listeners and the deferred first pass of the base reach this Execute,
 * which sets only the height.
 */
#include "ui/layout/ToolVerticalContainer.h"

#include "platform/ui/ContentSizeFitter.h"

void ToolVerticalContainer::Execute() {
    ui::RectTransform* c = container.Get();
    float height = 0;
    if (!c || !SumChildren(1, &height)) return;
    c->SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Vertical, height);
    if (center) c->SetAnchoredPosition({0, 0});
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
}
