/*
 * Runs the timed life of a cinematic: Show stamps the start, each update passes the elapsed time
 * to Tick, and once the duration is over the widget hides itself. While enabled it is also
 * registered as a possible screen cover, which answers through CoveringGraphic.
 */
#include "hud/CinematicWidget.h"

#include "hud/CinematicService.h"
#include "hud/ScreenCoverage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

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
    // The duration is inclusive: with 2 seconds, 2.0 still ticks and 2.1 hides. The playing flag
    // is needed because Hide sets startedAt to zero, so at game time 1.5 a hidden widget would
    // otherwise seem to be 1.5 seconds in.
    const float elapsed = engine::Time::Current().GameTime() - startedAt;
    if (playing_ && elapsed <= duration)
        Tick(elapsed);
    else
        Hide(false);
}

bool CinematicWidget::CoversScreen(int screenWidth, int screenHeight) const {
    return CoveringGraphic(screenWidth, screenHeight) != nullptr;
}

const engine::Component* CinematicWidget::CoveringGraphic(int screenWidth, int screenHeight) const {
    const auto* backdrop = GetGameObject().GetComponent<ui::Image>();
    return backdrop && ScreenCoverage::FillCovers(*backdrop, screenWidth, screenHeight) ? backdrop : nullptr;
}

void CinematicWidget::OnEnable() {
    UIWidget::OnEnable();
    render::ScreenCovers::Of(GetEngine()).Add(this);
}

void CinematicWidget::OnDisable() {
    render::ScreenCovers::Of(GetEngine()).Remove(this);
    UIWidget::OnDisable();
}

// Removal is repeated here so that the registry holds no pointer to a destroyed widget.
void CinematicWidget::OnDestroy() {
    render::ScreenCovers::Of(GetEngine()).Remove(this);
    UIWidget::OnDestroy();
}
