#pragma once

#include "platform/engine/System.h"

namespace engine {
class Engine;
}

namespace tween {

class TweenManager;

// Advances the engine's tweens once a frame, after the per-frame hooks and routines, with the
// frame's scaled and unscaled delta.
class TweenSystem : public engine::System {
public:
    void OnAfterUpdate(engine::Engine& e) override;

    // The engine's manager; installs the system on first use.
    static TweenManager& ManagerOf(engine::Engine& e);
};

}  // namespace tween
