#pragma once
// An id and the colour dealt with it to a key and its slot.
#include "platform/engine/Color.h"

struct KeysIdColorPair {
    int id = 0;
    engine::Color color{0, 0, 0, 0};
};
