#pragma once
// Plays a controller on its object, stepped every frame by the engine (or by hand with Update):
// parameters, transitions, clips resolved through the override controller, clip events sent
// to the AnimationEventReceiver components of this object, state behaviours entered and left,
// and transform curves applied.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace animation {

class Animator : public engine::Component {
public:
    Animator();
    ~Animator() override;

    float speed = 1;

    // Installing a controller starts every layer in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void SetOverrideController(std::shared_ptr<AnimatorOverrideController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    const std::shared_ptr<AnimatorOverrideController>& OverrideController() const { return override_; }
    bool HasController() const { return controller_ != nullptr; }

    bool HasParameter(const std::string& name) const;
    bool HasParameter(const std::string& name, ParameterType type) const;
    // Setting an unknown parameter does nothing (logged once per name).
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    // The current state of a layer; name "" without a controller.
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    bool IsInState(const std::string& name, int layer = 0) const;
    // Jumps to a state at a normalised time (exit and enter behaviours run).
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    // The clip the state plays now (after overrides).
    std::shared_ptr<const AnimationClip> CurrentClip(int layer = 0) const;

    // Advances by dt seconds of game time (what the per-frame hook does).
    void Update(float dt);

protected:
    void OnUpdate() override;

private:
    struct Value {
        ParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = -1;
        float time = 0;  // seconds into the state
        bool fresh = true;
        std::shared_ptr<const AnimationClip> clip;
    };

    void ResetParameters();
    Value* Find(const std::string& name, ParameterType type);
    const Value* Find(const std::string& name) const;
    void Warn(const std::string& name) const;
    std::shared_ptr<const AnimationClip> Resolve(const AnimatorState& state) const;
    void Enter(int layer, int state, float normalizedTime);
    void Exit(int layer);
    bool Conditions(const StateTransition& t);
    bool TryTransitions(int layer);
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    void ApplyCurves(const AnimationClip& clip, float time);
    AnimatorStateInfo Info(int layer) const;
    std::vector<std::unique_ptr<StateMachineBehaviour>>& Behaviours(int layer, int state);

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<AnimatorOverrideController> override_;
    std::unordered_map<std::string, Value> values_;
    std::vector<LayerState> layers_;
    std::unordered_map<long long, std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
    std::unordered_map<std::string, engine::Ref<engine::Transform>> pathCache_;
    mutable std::unordered_map<std::string, bool> warned_;
    int depth_ = 0;
};

}  // namespace animation
