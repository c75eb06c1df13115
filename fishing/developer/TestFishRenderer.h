#pragma once
// Developer bench: shows the body of any fish of the game data, coloured as that fish.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class TestFishRenderer : public engine::Component {
public:
    engine::Ref<engine::GameObject> currentFishRenderer;
    void SetRenderer(int32_t fishId);
};
