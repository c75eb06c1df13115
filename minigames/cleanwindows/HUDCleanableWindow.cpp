/*
 * Adds up the time the button is held over the pane, fades the dirt to match and calls onCleaned
 * once the required time is reached.
 */
#include "minigames/cleanwindows/HUDCleanableWindow.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"

void HUDCleanableWindow::OnUpdate() {
    if (completed || !canDrag || !GetGameObject().ActiveInHierarchy() || !input::Input::Current().GetMouseButton(0))
        return;
    OnDrag();
}

void HUDCleanableWindow::OnDrag() {
    if (completed) return;
    dragTime += GetEngine().GetTime().DeltaTime();
    // A required time of zero or less counts as done on the first frame.
    const float t = requiredDragTime > 0 ? std::clamp(dragTime / requiredDragTime, 0.0f, 1.0f) : 1.0f;
    auto* group = GetCanvasGroup();
    // Half way the alpha is 0.7; it nears 0.4 and then drops to 0 on completion.
    if (group) group->alpha = 0.4f + (1 - t) * 0.6f;
    if (t < 1) return;
    canDrag = false;
    completed = true;
    if (group) {
        group->alpha = 0;
        group->blocksRaycasts = false;
    }
    // Called last, with completed already set, so the callback sees a finished pane.
    if (onCleaned) onCleaned();
}

void HUDCleanableWindow::Reset() {
    dragTime = 0;
    completed = false;
    if (auto* group = GetCanvasGroup()) {
        group->alpha = 1;
        group->blocksRaycasts = true;
    }
}
