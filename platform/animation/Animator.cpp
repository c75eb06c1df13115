/*
 * Runs the state machines of an animator controller and writes the sampled curves to transforms.
 * Update goes through the layers in order: it takes transitions that are ready, advances the
 * current state's time, fires the clip events passed on the way and then applies the curves.
 * Setters change values_, which Conditions reads, and layers_ holds the state, clip and time of
 * each layer. Behaviours and event receivers are called in the middle of this and may switch
 * states, so Update compares the state index before it stores a time.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace animation {

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Exits run while the old controller and layers are still in place, because Exit reads both to
    // describe the state being left.
    for (size_t l = 0; l < layers_.size(); ++l) Exit(static_cast<int>(l));
    controller_ = std::move(controller);
    behaviours_.clear();
    pathCache_.clear();
    layers_.clear();
    // Runs after the new controller is set and before a state is entered, so OnStateEnter already
    // sees the new defaults.
    ResetParameters();
    if (!controller_) return;
    layers_.resize(controller_->layers.size());
    for (size_t l = 0; l < controller_->layers.size(); ++l) {
        const AnimatorLayer& layer = controller_->layers[l];
        // A layer without states is not entered, and Update passes over it.
        if (layer.states.empty()) continue;
        // The first state is the start when defaultState matches none. The loop runs on after a
        // match, so the last of several equal names is used.
        int start = 0;
        for (size_t s = 0; s < layer.states.size(); ++s)
            if (layer.states[s].name == layer.defaultState) start = static_cast<int>(s);
        Enter(static_cast<int>(l), start, 0);
    }
}

// A different base controller restarts the layers and resets the parameters. With the same base
// only the clips are replaced, and the time in seconds stays: 1 second into a 2-second clip is
// half way, but a quarter of a 4-second one.
void Animator::SetOverrideController(std::shared_ptr<AnimatorOverrideController> controller) {
    override_ = std::move(controller);
    if (override_ && override_->Base() && override_->Base() != controller_) SetController(override_->Base());
    for (size_t l = 0; l < layers_.size(); ++l)
        if (controller_ && layers_[l].state >= 0)
            layers_[l].clip = Resolve(controller_->layers[l].states[static_cast<size_t>(layers_[l].state)]);
}

// Discards the values set so far and copies the controller's defaults.
void Animator::ResetParameters() {
    values_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) {
        Value v{p.type};
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // Only a bool takes its default here, so triggers start unset.
        v.b = p.type == ParameterType::Bool && p.defaultBool;
        values_[p.name] = v;
    }
}

bool Animator::HasParameter(const std::string& name) const { return values_.count(name) > 0; }

// Asks without the warning that the setters give for an unknown name.
bool Animator::HasParameter(const std::string& name, ParameterType type) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second.type == type;
}

// Warns once per name on this animator, so a setter called each frame does not flood the log.
void Animator::Warn(const std::string& name) const {
    if (warned_[name]) return;
    warned_[name] = true;
    engine::Log::Warning("Animator: no parameter " + name);
}

// Used by the setters. A parameter of another type is treated like a missing one: it warns and
// returns null, and the setter changes nothing.
Animator::Value* Animator::Find(const std::string& name, ParameterType type) {
    auto it = values_.find(name);
    if (it == values_.end() || it->second.type != type) {
        Warn(name);
        return nullptr;
    }
    return &it->second;
}

// Looks up by name alone and stays silent; the getters check the type themselves and fall back to
// false or 0.
const Animator::Value* Animator::Find(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

// The trigger stays set until a transition that names it in a condition is taken, or until it or
// all the parameters are reset.
void Animator::SetTrigger(const std::string& name) {
    if (Value* v = Find(name, ParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Find(name, ParameterType::Trigger)) v->b = false;
}
bool Animator::IsTriggerSet(const std::string& name) const {
    const Value* v = Find(name);
    return v && v->type == ParameterType::Trigger && v->b;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Find(name, ParameterType::Bool)) v->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const Value* v = Find(name);
    return v && v->type == ParameterType::Bool && v->b;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Find(name, ParameterType::Int)) v->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    const Value* v = Find(name);
    return v && v->type == ParameterType::Int ? v->i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Find(name, ParameterType::Float)) v->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Value* v = Find(name);
    return v && v->type == ParameterType::Float ? v->f : 0;
}

// Picks the clip for a state: an override for the motion path wins, then one for the loaded clip's
// own name, then the loaded clip. Null is a normal result, for instance for a state without a
// motion, and such a state has only its transitions to run.
std::shared_ptr<const AnimationClip> Animator::Resolve(const AnimatorState& state) const {
    if (state.motion.empty()) return nullptr;
    // A slot is named by the motion or by the name of the clip the motion loads.
    if (override_)
        if (auto clip = override_->Get(state.motion)) return clip;
    // The library belongs to an engine, so without a current one only an override by motion path
    // can be found.
    if (!engine::Engine::HasCurrent()) return nullptr;
    auto base = AnimationLibrary::Of(GetEngine()).GetClip(state.motion);
    if (override_ && base && !base->name.empty())
        if (auto clip = override_->Get(base->name)) return clip;
    return base;
}

// An invalid layer, or one with no state entered, gives the default info with only the layer
// number filled in.
AnimatorStateInfo Animator::Info(int layer) const {
    AnimatorStateInfo info;
    info.layer = layer;
    if (!controller_ || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return info;
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    if (ls.state < 0) return info;
    info.name = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)].name.c_str();
    info.length = ls.clip ? ls.clip->length : 0;
    // Time as a share of the clip: 0.5 seconds into a 2-second clip is 0.25. The test avoids
    // dividing by a length of 0.
    info.normalizedTime = info.length > 0 ? ls.time / info.length : 0;
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const { return Info(layer); }

bool Animator::IsInState(const std::string& name, int layer) const { return name == Info(layer).name; }

std::shared_ptr<const AnimationClip> Animator::CurrentClip(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return nullptr;
    return layers_[static_cast<size_t>(layer)].clip;
}

// Creates a state's behaviours on first use and keeps them until the controller is set again, so
// they retain their own data between visits to the state. The list is stored even when empty,
// which limits the warning for an unknown name to that first use.
std::vector<std::unique_ptr<StateMachineBehaviour>>& Animator::Behaviours(int layer, int state) {
    // Packs both indexes into one key, the layer in the upper 32 bits: layer 1, state 2 gives
    // 4294967296 + 2 = 4294967298.
    const long long key = (static_cast<long long>(layer) << 32) | static_cast<unsigned>(state);
    auto it = behaviours_.find(key);
    if (it != behaviours_.end()) return it->second;
    auto& list = behaviours_[key];
    const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    if (engine::Engine::HasCurrent())
        for (const auto& name : s.behaviours)
            if (auto b = AnimationLibrary::Of(GetEngine()).CreateBehaviour(name))
                list.push_back(std::move(b));
            else
                engine::Log::Warning("Animator: no state behaviour " + name);
    return list;
}

// Only notifies the behaviours and leaves the layer's state as it is; Enter overwrites it. A
// negative state means that nothing has been entered, so there is nothing to leave.
void Animator::Exit(int layer) {
    LayerState& ls = layers_[static_cast<size_t>(layer)];
    if (ls.state < 0) return;
    // Taken once before the callbacks, so the behaviours receive the same description even if one
    // of them changes the animator.
    const AnimatorStateInfo info = Info(layer);
    const int state = ls.state;
    for (auto& b : Behaviours(layer, state)) b->OnStateExit(*this, info);
}

// State, clip and time are set before the callbacks, so a behaviour that queries the animator from
// OnStateEnter sees the new state.
void Animator::Enter(int layer, int state, float normalizedTime) {
    LayerState& ls = layers_[static_cast<size_t>(layer)];
    ls.state = state;
    ls.clip = Resolve(controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)]);
    // Turns the share of the clip into seconds: 0.25 of a 2-second clip starts at 0.5. Negative
    // values start at 0.
    ls.time = ls.clip ? std::max(0.0f, normalizedTime) * ls.clip->length : 0;
    // Tells the next Update to include events exactly at the start time, which its range would
    // otherwise leave out.
    ls.fresh = true;
    const AnimatorStateInfo info = Info(layer);
    for (auto& b : Behaviours(layer, state)) b->OnStateEnter(*this, info);
}

// Jumps to a state without looking at transitions or conditions. Naming the current state restarts
// it, with its exit and enter callbacks, and an unknown state or layer changes nothing.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!controller_ || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return;
    const auto& states = controller_->layers[static_cast<size_t>(layer)].states;
    for (size_t s = 0; s < states.size(); ++s)
        if (states[s].name == state) {
            Exit(layer);
            Enter(layer, static_cast<int>(s), normalizedTime);
            return;
        }
}

// All conditions must hold, so an empty list passes. An unknown parameter fails the transition
// without a warning.
bool Animator::Conditions(const StateTransition& t) {
    for (const auto& c : t.conditions) {
        const Value* v = Find(c.parameter);
        if (!v) return false;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v->b;
                break;
            case ConditionMode::IfNot:
                ok = !v->b;
                break;
            case ConditionMode::Greater:
                ok = (v->type == ParameterType::Int ? static_cast<float>(v->i) : v->f) > c.threshold;
                break;
            case ConditionMode::Less:
                ok = (v->type == ParameterType::Int ? static_cast<float>(v->i) : v->f) < c.threshold;
                break;
            case ConditionMode::Equals:
                // Compares integers only, with the threshold truncated, so 2.9 compares as 2. For
                // a parameter that is not an int, both this mode and NotEqual fail.
                ok = v->type == ParameterType::Int && v->i == static_cast<int>(c.threshold);
                break;
            case ConditionMode::NotEqual:
                ok = v->type == ParameterType::Int && v->i != static_cast<int>(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes at most one transition and tells whether it did. Any-state transitions come before the
// state's own, and within a list the first that is ready and has a known target wins.
bool Animator::TryTransitions(int layer) {
    const AnimatorLayer& data = controller_->layers[static_cast<size_t>(layer)];
    LayerState& ls = layers_[static_cast<size_t>(layer)];
    const AnimatorState& current = data.states[static_cast<size_t>(ls.state)];
    // A state without a clip, or with one of length 0, counts as finished, so an exit time up to 1
    // is met at once.
    const float normalized = ls.clip && ls.clip->length > 0 ? ls.time / ls.clip->length : 1;
    auto ready = [&](const StateTransition& t) {
        if (t.hasExitTime && normalized < t.exitTime) return false;
        // With neither an exit time nor conditions nothing would hold the transition back, so it
        // is not taken at all.
        if (!t.hasExitTime && t.conditions.empty()) return false;
        return Conditions(t);
    };
    auto take = [&](const StateTransition& t) {
        // The target is looked up before the triggers are cleared, so a transition to an unknown
        // state does not use them up.
        for (size_t s = 0; s < data.states.size(); ++s) {
            if (data.states[s].name != t.to) continue;
            // Triggers that let the transition through are used up.
            for (const auto& c : t.conditions) {
                auto it = values_.find(c.parameter);
                if (it != values_.end() && it->second.type == ParameterType::Trigger) it->second.b = false;
            }
            Exit(layer);
            Enter(layer, static_cast<int>(s), 0);
            return true;
        }
        return false;
    };
    // Skips transitions to the current state, which would otherwise restart it again and again
    // while their conditions hold.
    for (const auto& t : data.anyStateTransitions)
        if (t.to != current.name && ready(t) && take(t)) return true;
    for (const auto& t : current.transitions)
        if (ready(t) && take(t)) return true;
    return false;
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    if (clip.events.empty()) return;
    // The due events are copied before a receiver runs, so the loop does not depend on the clip's
    // own list.
    std::vector<AnimationEvent> due;
    for (const auto& e : clip.events)
        if ((e.time > from || (includeFrom && e.time >= from)) && e.time <= to) due.push_back(e);
    if (due.empty()) return;
    engine::Ref<Animator> self(this);
    for (const auto& e : due) {
        if (!self) return;
        bool handled = false;
        // Receivers may add or remove components, so the loop walks a list of references made for
        // this event and skips those that no longer resolve.
        std::vector<engine::Ref<engine::Component>> targets;
        for (engine::Component* c : GetGameObject().Components()) targets.emplace_back(c);
        for (auto& ref : targets) {
            engine::Component* c = ref.Get();
            if (!c || !c->Enabled()) continue;
            // The call stands to the left of the || so that it is made even when an earlier
            // receiver has handled the event.
            if (auto* r = dynamic_cast<AnimationEventReceiver*>(c)) handled = r->OnAnimationEvent(e) || handled;
        }
        if (!handled && !warned_["event " + e.functionName]) {
            warned_["event " + e.functionName] = true;
            engine::Log::Warning("Animation event " + e.functionName + " has no receiver on " + GetGameObject().Name());
        }
    }
}

void Animator::ApplyCurves(const AnimationClip& clip, float time) {
    for (const auto& curve : clip.curves) {
        auto& ref = pathCache_[curve.path];
        // Looks the path up when no live transform is cached for it. A path that is not found is
        // skipped and tried again at the next call.
        if (!ref) {
            engine::Transform* t = curve.path.empty() ? &GetTransform() : GetTransform().Find(curve.path);
            if (!t) continue;
            ref = t;
        }
        engine::Transform& t = *ref.Get();
        const float v = curve.Evaluate(time);
        // A curve drives one axis, so the current vector is read and a single component replaced.
        // Reading anew for each curve keeps what the curves before it wrote.
        engine::Vector3 p = t.LocalPosition();
        engine::Vector3 e = t.LocalEulerAngles();
        engine::Vector3 s = t.LocalScale();
        switch (curve.property) {
            case CurveProperty::PositionX:
                p.x = v;
                t.SetLocalPosition(p);
                break;
            case CurveProperty::PositionY:
                p.y = v;
                t.SetLocalPosition(p);
                break;
            case CurveProperty::PositionZ:
                p.z = v;
                t.SetLocalPosition(p);
                break;
            case CurveProperty::EulerX:
                e.x = v;
                t.SetLocalEulerAngles(e);
                break;
            case CurveProperty::EulerY:
                e.y = v;
                t.SetLocalEulerAngles(e);
                break;
            case CurveProperty::EulerZ:
                e.z = v;
                t.SetLocalEulerAngles(e);
                break;
            case CurveProperty::ScaleX:
                s.x = v;
                t.SetLocalScale(s);
                break;
            case CurveProperty::ScaleY:
                s.y = v;
                t.SetLocalScale(s);
                break;
            case CurveProperty::ScaleZ:
                s.z = v;
                t.SetLocalScale(s);
                break;
        }
    }
}

void Animator::Update(float dt) {
    // The depth count makes a nested call from a behaviour or event receiver return at once
    // instead of advancing the layers twice.
    if (!controller_ || depth_ > 0) return;
    ++depth_;
    engine::Ref<Animator> self(this);
    // Layers apply their curves in index order, so where two drive the same property the later one
    // stands.
    for (size_t l = 0; l < layers_.size() && self; ++l) {
        const int layer = static_cast<int>(l);
        if (layers_[l].state < 0) continue;
        // At most a few transitions per frame, so a cycle of instant transitions cannot hang.
        for (int hop = 0; hop < 4 && self && TryTransitions(layer); ++hop) {}
        if (!self) break;
        LayerState& ls = layers_[l];
        const AnimatorState& st = controller_->layers[l].states[static_cast<size_t>(ls.state)];
        // This copy of the shared pointer keeps the clip alive while callbacks may give the layer
        // another one.
        auto clip = ls.clip;
        if (!clip) continue;
        // Both speeds scale the step: 0.1 seconds at speeds 2 and 0.5 advance by 0.1. A negative
        // product holds the time still, as playback does not run backwards.
        const float advance = std::max(0.0f, dt * speed * st.speed);
        float from = ls.time;
        float to = from + advance;
        bool includeFrom = ls.fresh;
        // Cleared before events fire, so a state entered from a receiver can set it again for its
        // own first update.
        ls.fresh = false;
        const int state = ls.state;
        if (clip->length <= 0) {
            // Normalise puts the events of a clip with length 0 at time 0, so they fire on the
            // first update after entry and not on later ones.
            FireEvents(*clip, from, 0, includeFrom);
            ls.time = 0;
        } else if (!clip->loop) {
            // Time stops at the end of the clip. From then on to equals from, and the end events
            // do not fire again.
            to = std::min(to, clip->length);
            if (to > from || includeFrom) FireEvents(*clip, from, to, includeFrom);
            if (self && layers_[l].state == state) layers_[l].time = to;
        } else {
            int wraps = 0;
            // Fires the rest of the current pass, then starts again from 0. With length 1, time
            // 0.9 and a step of 0.3, it fires events after 0.9 up to 1, and the call below fires
            // those from 0 to 0.2.
            while (to >= clip->length && wraps < 8 && self && layers_[l].state == state) {
                FireEvents(*clip, from, clip->length, includeFrom);
                to -= clip->length;
                from = 0;
                // After a wrap the start is included, so an event at 0 fires on the new pass too.
                includeFrom = true;
                ++wraps;
            }
            // Passes beyond the eighth are dropped without events and only the remainder is kept:
            // with length 1, a to of 10.5 leaves the loop at 2.5 and becomes 0.5.
            if (to >= clip->length) to = std::fmod(to, clip->length);
            if (self && layers_[l].state == state) {
                if (to > from || includeFrom) FireEvents(*clip, from, to, includeFrom && to >= from);
                if (self && layers_[l].state == state) layers_[l].time = to;
            }
        }
        // If a receiver moved the layer to another state, the old clip's curves are not written
        // over it.
        if (self && layers_[l].state == state) ApplyCurves(*clip, layers_[l].time);
    }
    if (self) --depth_;
}

void Animator::OnUpdate() { Update(engine::Time::Current().DeltaTime()); }

}  // namespace animation
