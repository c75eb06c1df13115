#pragma once
#include "platform/engine/Vector2.h"

// Whether any raycast-target UI element of the current UI event system lies under a screen
// point (pixels, Y up). False without an event system.
bool IsPointerOverUiAt(engine::Vector2 screenPoint);
