/*
 * Sets a source's stereo pan from its x offset to the listener, and centres it while the two are
 * within the entry's minimum distance.
 */
#include "core/audio/AudioPanningController.h"

#include <algorithm>
#include <cmath>

#include "core/audio/AudioManager.h"
#include "platform/engine/Transform.h"

void AudioPanningController::UpdatePanning(AudioManagerSource& entry, engine::Vector3 listenerPosition) const {
    audio::AudioSource* source = entry.audioSource.Get();
    if (!source) return;
    const engine::Vector3 at = source->GetTransform().Position();
    const engine::Vector3 d = at - listenerPosition;
    const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
    // The test uses the full 3D distance, the ramp below just x. Written as a negated comparison,
    // it also centres the sound when the distance is NaN.
    if (!entry.isPositional || !(d2 > entry.minDistance * entry.minDistance)) {
        source->panStereo = 0;
        return;
    }
    const float s = at.x, l = listenerPosition.x;
    const float range = entry.maxDistance - entry.minDistance;
    float pan = 0;
    // With distances 12 and 25, a sound 18.5 to the right pans (18.5 - 12) / 13 = 0.5.
    if (range <= 0)
        pan = l < s ? 1.0f : (s < l ? -1.0f : 0.0f);  // no ramp: hard to the side
    else if (l < s)
        pan = std::clamp((s - l - entry.minDistance) / range, 0.0f, 1.0f);
    else
        pan = std::clamp((s - l + entry.minDistance) / range, -1.0f, 0.0f);
    source->panStereo = std::isfinite(pan) ? pan : 0.0f;
}
