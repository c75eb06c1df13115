#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Transform.h"

namespace audio {

void RecordingAudioDevice::Start(AudioSource& source) {
  started.push_back({source.clip, source.volume, source.loop, source.GetTransform().Position(), source.spatialBlend > 0});
}

void RecordingAudioDevice::Stop(AudioSource& source) { stopped.push_back(source.clip); }

}  // namespace audio
