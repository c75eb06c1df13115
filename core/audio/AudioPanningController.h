#pragma once
// Pans positional sounds left or right of the listener along the x axis.
#include "platform/engine/Vector3.h"

struct AudioManagerSource;

class AudioPanningController {
public:
    void UpdatePanning(AudioManagerSource& source, engine::Vector3 listenerPosition) const;
};
