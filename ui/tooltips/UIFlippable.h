#pragma once
// Marks its object's graphics as mirrored horizontally and/or vertically around the rect's centre.
#include "platform/engine/Component.h"

class UIFlippable : public engine::Component {
public:
    bool horizontal = false;
    bool vertical = false;
};
