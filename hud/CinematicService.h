#pragma once
// Plays queued cinematics one after the other.
#include <deque>

#include "core/Singleton.h"
#include "platform/engine/Ref.h"

class CinematicWidget;

class CinematicService : public Singleton<CinematicService> {
public:
    // Appends the widget and runs the service step at once.
    void Queue(CinematicWidget* widget);

    std::deque<engine::Ref<CinematicWidget>> widgetQueue;
    engine::Ref<CinematicWidget> currentWidget;

protected:
    void OnUpdate() override;

private:
    void Step();
};
