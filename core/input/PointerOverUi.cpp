/*
 * Asks the current UI event system for a hit; without one, nothing blocks.
 */
#include "core/input/PointerOverUi.h"

#include "platform/ui/EventSystem.h"

bool IsPointerOverUiAt(engine::Vector2 screenPoint) {
    const ui::EventSystem* events = ui::EventSystem::Current();
    return events && events->IsPointerOverUI(screenPoint);
}
