#pragma once
// The haptics package: plays a kind of haptic or a continuous one on the current device, unless
// switched off globally.
#include <memory>

#include "platform/haptics/HapticsDevice.h"

namespace haptics {

class Haptics {
public:
    // Without a device, a silent one.
    explicit Haptics(std::shared_ptr<HapticsDevice> device = nullptr);

    void SetDevice(std::shared_ptr<HapticsDevice> device);
    void SetHapticsActive(bool active) { active_ = active; }
    bool IsHapticsActive() const { return active_; }

    // None plays nothing.
    void Play(HapticType type);
    void PlayContinuous(float intensity, float sharpness, float duration);
    void StopContinuous();

private:
    std::shared_ptr<HapticsDevice> device_;
    bool active_ = true;
};

}  // namespace haptics
