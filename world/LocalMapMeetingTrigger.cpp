/*
 * Raises MeetingTriggerUsedEvent when the button is used, unless the cooldown is running, no match
 * runner exists or the local player is dead. The base class start runs before the handler is
 * installed.
 */
#include "world/LocalMapMeetingTrigger.h"

#include "core/EventManager.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/IModeHandler.h"
#include "platform/engine/Time.h"
#include "world/MeetingTriggerUsedEvent.h"

void LocalMapMeetingTrigger::OnStart() {
    LocalMapStateTrigger::OnStart();
    InitAndHookUp();
}

void LocalMapMeetingTrigger::InitAndHookUp() {
    nextTriggerAt = engine::Time::Current().GameTime();
    SetOnInteract([this] { OnCallMeeting(); });
    ListenToState();
}

bool LocalMapMeetingTrigger::IsSupportedBy(const IModeHandler& handler) const { return handler.DoesSupportMeetings(); }

void LocalMapMeetingTrigger::OnCallMeeting() {
    const float now = engine::Time::Current().GameTime();
    if (now < nextTriggerAt) return;
    const GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    const GamePlayer* local = runner->LocalPlayer();
    if (local && local->isDead) return;
    RaiseEvent(MeetingTriggerUsedEvent{});
    // The cooldown starts only once the event has been raised, so a refused use costs nothing; a
    // use at 10.0 blocks the next until 12.0.
    nextTriggerAt = now + TRIGGER_COOLDOWN;
}
