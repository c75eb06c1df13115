#pragma once
// A player's tasks by task id.
#include <cstdint>

#include "core/serialization/SerializedDictionary.h"
#include "tasks/LocalPlayerTask.h"

using TaskDictionary = SerializedDictionary<int32_t, LocalPlayerTask>;
