#pragma once
// The client's handle on the haptics package.
#include <memory>

#include "core/Singleton.h"
#include "platform/haptics/Haptics.h"

class HapticsService : public Singleton<HapticsService> {
public:
    haptics::Haptics& Package() { return haptics_; }
    void Play(haptics::HapticType type) { haptics_.Play(type); }

private:
    haptics::Haptics haptics_;
};

// Plays a haptic when the service is there; nothing during shutdown.
void PlayHaptic(haptics::HapticType type);
