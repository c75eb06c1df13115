#pragma once
// Sounds of the task widgets: effects at volume 1 and the looping sounds they keep and stop.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

namespace TaskSound {

// Once, as an effect; nothing for an empty name or without the audio service.
void Play(const std::string& path);
// Looping effect; the source, or empty.
engine::Ref<audio::AudioSource> PlayLooping(const std::string& path);
// Stops the source, hands it to the audio service while that exists, and forgets it.
void Stop(engine::Ref<audio::AudioSource>& source);
// Whether the source exists and still plays.
bool IsPlaying(const engine::Ref<audio::AudioSource>& source);

}  // namespace TaskSound
