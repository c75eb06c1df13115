/*
 * Copies the child's width into its own size delta, keeps its height, and tells listeners only
 * after the layout rebuild.
 */
#include "ui/layout/ResizeHorizontalWithChild.h"

#include "platform/ui/ContentSizeFitter.h"

namespace UI {

void ResizeHorizontalWithChild::Resize(ui::RectTransform* c) {
    ui::RectTransform* own = Own();
    if (!c || !own) return;
    own->SetSizeDelta({c->GetRect().width, own->SizeDelta().y});
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*own);
    OnHorizontalResized.Invoke();
}

}  // namespace UI
