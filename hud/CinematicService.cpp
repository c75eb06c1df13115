/*
 * Shows queued widgets in order, starting the next once the current one is no longer visible. Step
 * does the work, both on queueing and on each update, so a widget queued while nothing is showing
 * appears without waiting for a frame.
 */
#include "hud/CinematicService.h"

#include "hud/CinematicWidget.h"

void CinematicService::Queue(CinematicWidget* widget) {
    widgetQueue.emplace_back(widget);
    Step();
}

void CinematicService::OnUpdate() { Step(); }

void CinematicService::Step() {
    if (currentWidget && currentWidget->IsVisible()) return;
    currentWidget.Reset();
    while (!widgetQueue.empty()) {
        engine::Ref<CinematicWidget> next = widgetQueue.front();
        widgetQueue.pop_front();
        if (!next) continue;  // destroyed before its turn
        currentWidget = next;
        next->Show(false);
        return;
    }
}
