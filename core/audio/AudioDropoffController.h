#pragma once
// Sets each running sound's volume from its type volume, its scale and its distance.
#include "platform/engine/Vector3.h"

struct AudioManagerSource;
class AudioManager;

class AudioDropoffController {
public:
    // Lerp(1, 0, distance / dropffDistance), the factor clamped to 0..1.
    static float GetVolumeMultiplierForDistance(float distance, float dropffDistance);
    void UpdateAudioDropoff(const AudioManager& manager, AudioManagerSource& source,
                            engine::Vector3 listenerPosition) const;
};
