#pragma once
// The pose a player had after one played fixed step.
#include <cstdint>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

struct LocalPlayerFrameState {
    uint32_t frameNumber = 0;
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::Identity();
};
