#pragma once
#include <cstdint>
#include <optional>

#include "core/GameEvent.h"
#include "platform/engine/Vector3.h"

enum class IndicatorAudioType : int32_t { None = 0, Footstep = 1 };

// A sound the local player heard, and where.
struct LocalAudioAtPositionEvent : GameEvent {
    std::optional<uint8_t> playerId;
    IndicatorAudioType type = IndicatorAudioType::None;
    engine::Vector3 position;
};
