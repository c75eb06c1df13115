#pragma once
// State behaviours of the character controller's idle states: the idle state starts and stops
// the idle breaks of the animation hook on the animator's object; leaving an idle variation
// resets the face.
#include "platform/animation/StateMachineBehaviour.h"

namespace engine {
class Engine;
}

class IdleStateMachineBehaviour : public animation::StateMachineBehaviour {
public:
    static constexpr const char* kName = "IdleStateMachineBehaviour";
    void OnStateEnter(animation::Animator& animator, const animation::AnimatorStateInfo& state) override;
    void OnStateExit(animation::Animator& animator, const animation::AnimatorStateInfo& state) override;
};

class IdleVariationStateMachineBehaviour : public animation::StateMachineBehaviour {
public:
    static constexpr const char* kName = "IdleVariationStateMachineBehaviour";
    void OnStateExit(animation::Animator& animator, const animation::AnimatorStateInfo& state) override;
};

namespace CharacterAnimation {
inline constexpr const char* kController = "Animations/Controllers/Character";
// Registers the two behaviours by name with the engine's animation library (once).
void RegisterBehaviours(engine::Engine& engine);
}  // namespace CharacterAnimation
