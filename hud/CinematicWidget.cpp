#include "hud/CinematicWidget.h"

#include "hud/CinematicService.h"
#include "platform/engine/Time.h"

void CinematicWidget::Show(bool skipAnimation) {
    UIWidget::Show(skipAnimation);
    startedAt = engine::Time::Current().GameTime();
    playing_ = true;
}

void CinematicWidget::Hide(bool skipAnimation) {
    UIWidget::Hide(skipAnimation);
    startedAt = 0.0f;
    playing_ = false;
}

void CinematicWidget::Queue(float) {
    if (auto* service = CinematicService::Instance()) service->Queue(this);
}

void CinematicWidget::OnUpdate() {
    UIWidget::OnUpdate();
    OnCinematicUpdate();
    const float elapsed = engine::Time::Current().GameTime() - startedAt;
    if (playing_ && elapsed <= duration)
        Tick(elapsed);
    else
        Hide(false);
}
