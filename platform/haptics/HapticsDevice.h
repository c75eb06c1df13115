#pragma once
// What plays haptics: none on a desktop, a recording device in tests.
#include <vector>

#include "platform/haptics/HapticType.h"

namespace haptics {

class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    virtual void Play(HapticType type) = 0;
    // intensity and sharpness 0..1, duration in seconds.
    virtual void PlayContinuous(float intensity, float sharpness, float duration) = 0;
    virtual void Stop() = 0;
};

// A device without motor: everything is accepted and nothing is felt.
class SilentHapticsDevice : public HapticsDevice {
public:
    void Play(HapticType) override {}
    void PlayContinuous(float, float, float) override {}
    void Stop() override {}
};

// Keeps what was asked, for tests.
class RecordingHapticsDevice : public HapticsDevice {
public:
    struct Continuous {
        float intensity = 0;
        float sharpness = 0;
        float duration = 0;
    };
    std::vector<HapticType> played;
    std::vector<Continuous> continuous;
    int stops = 0;

    void Play(HapticType type) override { played.push_back(type); }
    void PlayContinuous(float intensity, float sharpness, float duration) override {
        continuous.push_back({intensity, sharpness, duration});
    }
    void Stop() override { ++stops; }
};

}  // namespace haptics
