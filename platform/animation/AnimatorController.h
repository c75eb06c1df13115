#pragma once
// A controller as data: parameters, and layers of states joined by transitions on parameters.
// A state plays the clip of its motion slot (a clip path, or a slot an override controller
// fills) and carries the names of its state behaviours.
#include <memory>
#include <string>
#include <vector>

namespace animation {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct StateTransition {
    std::string to;
    std::vector<TransitionCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the state
};

struct AnimatorState {
    std::string name;
    std::string motion;  // clip path or override slot; "" plays nothing
    float speed = 1;
    std::string tag;
    std::vector<std::string> behaviours;
    std::vector<StateTransition> transitions;
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::string defaultState;  // "" is the first state
    std::vector<AnimatorState> states;
    std::vector<StateTransition> anyStateTransitions;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    const AnimatorParameter* FindParameter(const std::string& name) const;
};

}  // namespace animation
