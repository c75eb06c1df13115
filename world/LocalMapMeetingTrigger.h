#pragma once
// The emergency-meeting button of the map: arms itself at start and follows the match state;
// using it shows the HUD's emergency button, at most once per cooldown.
#include "world/LocalMapStateTrigger.h"

class LocalMapMeetingTrigger : public LocalMapStateTrigger {
public:
    static constexpr float TRIGGER_COOLDOWN = 2.0f;
    float nextTriggerAt = 0;  // engine time in seconds

    // Arms it (its start does this).
    void InitAndHookUp() override;

protected:
    void OnStart() override;
    bool IsSupportedBy(const IModeHandler& handler) const override;

private:
    void OnCallMeeting();
};
