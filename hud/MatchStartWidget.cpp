#include "hud/MatchStartWidget.h"

#include "core/EventManager.h"
#include "hud/MatchStartWidgetCloseEvent.h"

void MatchStartWidget::Hide(bool skipAnimation) {
    const bool wasVisible = IsVisible();
    CinematicWidget::Hide(skipAnimation);
    if (!wasVisible || !Singleton<EventManager>::HasInstance()) return;
    MatchStartWidgetCloseEvent e;
    RaiseEvent(e);
}
