#pragma once
// One status effect shown over a player ("Blinded", "Frozen"...): its name and the fill of its
// radial timer (1 = full time left; stays 1 for an endless effect).
#include <string>

#include "platform/engine/Component.h"

class PlayerStatusEffect : public engine::Component {
public:
    std::string effectName;
    float fill = 1.0f;
};
