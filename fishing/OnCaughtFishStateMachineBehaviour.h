#pragma once
// On the player's caught-fish animator state: leaving it ends the catch through the body's
// animation hook.
#include "platform/animation/StateMachineBehaviour.h"

namespace engine {
class Engine;
}

class OnCaughtFishStateMachineBehaviour : public animation::StateMachineBehaviour {
public:
    static constexpr const char* kName = "OnCaughtFishStateMachineBehaviour";
    void OnStateExit(animation::Animator& animator, const animation::AnimatorStateInfo& state) override;
    // Makes the behaviour known to the controllers of that engine.
    static void Register(engine::Engine& engine);
};
