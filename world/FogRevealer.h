#pragma once
// Clears the map's fog within its radius while its object is active.
#include "platform/engine/Component.h"

class FogRevealer : public engine::Component {
public:
    float radius = 6;
};
