#pragma once
// Developer bench: announces a catch by the own player, as the server's catch call would.
#include <cstdint>

#include "platform/engine/Component.h"

class TestFishCaughtBubble : public engine::Component {
public:
    void Test(uint8_t fishId, float fishWeight);
};
