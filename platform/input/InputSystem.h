#pragma once

#include "platform/engine/System.h"

namespace engine {
class Engine;
}

namespace input {

// Begins the input frame of the engine's Input early in every frame, after the window has
// pumped its SDL events into it (the window's system runs at a lower order).
class InputSystem : public engine::System {
public:
    static constexpr int kOrder = 100;
    int Order() const override { return kOrder; }
    void OnEarlyFrame(engine::Engine& e) override;

    // Adds the system to `e` once.
    static void Install(engine::Engine& e);
};

}  // namespace input
