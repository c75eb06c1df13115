#pragma once
// A script attached to a controller state by name: the animator calls it when it enters and
// leaves that state. One instance per animator and state.
namespace animation {

class Animator;

struct AnimatorStateInfo {
    int layer = 0;
    const char* name = "";
    float normalizedTime = 0;
    float length = 0;
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {
        (void)animator;
        (void)state;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {
        (void)animator;
        (void)state;
    }
};

}  // namespace animation
