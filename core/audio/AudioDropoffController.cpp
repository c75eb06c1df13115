/*
 * Fades positional sounds linearly in squared distance, from full at minDistance to silent at
 * maxDistance; other sounds keep a factor of 1.
 */
#include "core/audio/AudioDropoffController.h"

#include <algorithm>
#include <cmath>

#include "core/audio/AudioManager.h"
#include "platform/engine/Transform.h"

float AudioDropoffController::GetVolumeMultiplierForDistance(float distance, float dropffDistance) {
    float t = distance / dropffDistance;
    // Equal min and max distances: full volume inside, silent beyond.
    if (std::isnan(t)) t = distance > 0 ? 1.0f : 0.0f;
    return 1.0f - std::clamp(t, 0.0f, 1.0f);
}

void AudioDropoffController::UpdateAudioDropoff(const AudioManager& manager, AudioManagerSource& entry,
                                                engine::Vector3 listenerPosition) const {
    audio::AudioSource* source = entry.audioSource.Get();
    if (!source) return;
    const float v = manager.GetVolumeForAudioType(entry.audioType);
    float m = 1;
    if (entry.isPositional) {
        const engine::Vector3 d = source->GetTransform().Position() - listenerPosition;
        const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
        const float min2 = entry.minDistance * entry.minDistance;
        // Squares avoid a root and bend the curve: with distances 2 and 10, a sound 6 away gets 1
        // - 32 / 96 = 0.67, not the 0.5 of a straight line. Inside minDistance the first argument
        // is negative and clamps to full volume.
        m = GetVolumeMultiplierForDistance(d2 - min2, entry.maxDistance * entry.maxDistance - min2);
    }
    source->volume = m * v * entry.volumeScale;
}
