/*
 * Adds the offsets to the child's size: a child 100 wide with offsetX 20 gives 120.
 */
#include "ui/layout/ResizeWithChildOffset.h"

namespace UI {

void ResizeWithChildOffset::Resize(ui::RectTransform* c) {
    ui::RectTransform* own = Own();
    if (!c || !own) return;
    own->SetSizeDelta({c->GetRect().width + offsetX, c->GetRect().height + offsetY});
}

}  // namespace UI
