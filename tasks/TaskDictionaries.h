#pragma once
// A player's tasks by task id, and a map's sabotage points by sabotage id.
#include <cstdint>

#include "core/serialization/SerializedDictionary.h"
#include "platform/engine/Ref.h"
#include "tasks/LocalPlayerTask.h"

class LocalMapSabotage;

using TaskDictionary = SerializedDictionary<int32_t, LocalPlayerTask>;
using SabotageDictionary = SerializedDictionary<uint8_t, engine::Ref<LocalMapSabotage>>;
