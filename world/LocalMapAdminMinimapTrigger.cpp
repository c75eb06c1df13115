/*
 * Turns a use of the table into an InputOpenAdminMapEvent, provided the cooldown has passed.
 * InitAndHookUp must run first, since it installs the handler.
 */
#include "world/LocalMapAdminMinimapTrigger.h"

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "match/IModeHandler.h"
#include "platform/engine/Time.h"

void LocalMapAdminMinimapTrigger::InitAndHookUp() {
    nextTriggerAt = engine::Time::Current().GameTime();
    SetOnInteract([this] { OnMinimapTrigger(); });
    ListenToState();
}

bool LocalMapAdminMinimapTrigger::IsSupportedBy(const IModeHandler& handler) const {
    return handler.DoesSupportAdminMap();
}

void LocalMapAdminMinimapTrigger::OnMinimapTrigger() {
    const float now = engine::Time::Current().GameTime();
    // After a use at 10.0, further uses are dropped until 10.2, and a dropped use does not
    // lengthen the wait.
    if (now < nextTriggerAt) return;
    nextTriggerAt = now + TRIGGER_COOLDOWN;
    InputOpenAdminMapEvent e;
    RaiseEvent(e);
}
