/*
 * Copies the child's height into its own size delta and keeps the width, then rebuilds without
 * raising an event.
 */
#include "ui/layout/ResizeVerticalWithChild.h"

#include "platform/ui/ContentSizeFitter.h"

namespace UI {

void ResizeVerticalWithChild::Resize(ui::RectTransform* c) {
    ui::RectTransform* own = Own();
    if (!c || !own) return;
    own->SetSizeDelta({own->SizeDelta().x, c->GetRect().height});
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*own);
}

}  // namespace UI
