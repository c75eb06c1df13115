#pragma once
// The per-frame "shaded this frame" event that an alignment widget raises and its figures follow.
#include "minigames/pieces/ListenerList.h"

using FillingEvent = ListenerList<bool>;
