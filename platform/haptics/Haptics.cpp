/*
 * Filters haptic requests by the global switch and by valid values before passing them to the
 * device.
 */
#include "platform/haptics/Haptics.h"

#include <algorithm>
#include <cmath>

namespace haptics {

namespace {
// NaN and infinities become 0; a clamp alone would let NaN through.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

Haptics::Haptics(std::shared_ptr<HapticsDevice> device) { SetDevice(std::move(device)); }

void Haptics::SetDevice(std::shared_ptr<HapticsDevice> device) {
    // Keeps device_ non-null, so the other methods call it unchecked.
    device_ = device ? std::move(device) : std::make_shared<SilentHapticsDevice>();
}

void Haptics::Play(HapticType type) {
    if (!active_ || type == HapticType::None) return;
    device_->Play(type);
}

void Haptics::PlayContinuous(float intensity, float sharpness, float duration) {
    if (!active_) return;
    if (!std::isfinite(duration) || duration <= 0) return;
    device_->PlayContinuous(Unit(intensity), Unit(sharpness), duration);
}

// Works while switched off too, so a running haptic can still be ended.
void Haptics::StopContinuous() { device_->Stop(); }

}  // namespace haptics
