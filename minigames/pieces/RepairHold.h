#pragma once
// Repair screens that the packaged data also uses for plain task steps: the repair is held, and
// when no repair action opened the widget, the hold is the step's success.
#include "tasks/LocalTaskSabotageWidget.h"

namespace RepairHold {

inline void HoldOrComplete(LocalTaskSabotageWidget& widget) {
    widget.TriggerHeld();
    if (widget.IsBound()) return;
    widget.autoHideOnCompleted = true;
    widget.LocalTaskWidget::CompletedTask();
}

}  // namespace RepairHold
