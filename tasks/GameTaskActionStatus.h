#pragma once
// Where a task step stands; Pending and InProgress are the statuses under which its trigger is
// usable.
#include <cstdint>

enum class GameTaskActionStatus : int32_t { Disabled = 0, Pending = 1, InProgress = 2, Completed = 3 };
