#pragma once
// One sound a zone can play, as the map's author configured it.
#include <string>

#include "core/audio/AudioType.h"

struct SFXToPlayData {
    std::string sfxName;
    float sfxVolumeScale = 1;
    float sfxMinDistance = 0;
    float sfxMaxDistance = 0;
    float fadeInTime = 1.5f;
    float fadeOutTime = 2.5f;
    AudioType sfxAudioType = AudioType::Effect;
    bool loopSfx = false;
};
