#pragma once
// Actions a zone runs when an audio event is raised.
#include <functional>
#include <vector>

#include "core/audio/emitters/AudioEvents.h"

struct EventSFXActionPair {
    AudioEvents eventType = AudioEvents::MeetingStarted;
    std::vector<std::function<void()>> sfxActionsToExecute;
};
