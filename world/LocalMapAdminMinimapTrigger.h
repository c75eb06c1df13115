#pragma once
// The admin map table: opens the minimap in admin mode, at most once per cooldown.
#include "world/LocalMapStateTrigger.h"

class LocalMapAdminMinimapTrigger : public LocalMapStateTrigger {
public:
    static constexpr float TRIGGER_COOLDOWN = 0.2f;
    float nextTriggerAt = 0;  // engine time in seconds

    void InitAndHookUp() override;

protected:
    bool IsSupportedBy(const IModeHandler& handler) const override;

private:
    void OnMinimapTrigger();
};
