/*
 * Sends triggers and bools to the platform animator when it has a parameter of that name and type,
 * and otherwise keeps them in local containers; reads go by the same test, made anew on each call.
 * Clip slots go through the override controller: without one, a write is dropped and a read gives
 * nullptr.
 */
#include "characters/BodyAnimator.h"

void BodyAnimator::SetTrigger(const std::string& name) {
    lastTrigger_ = name;
    if (HasParameter(name, animation::ParameterType::Trigger))
        Animator::SetTrigger(name);
    else
        triggers_.insert(name);
}

void BodyAnimator::ResetTrigger(const std::string& name) {
    if (HasParameter(name, animation::ParameterType::Trigger)) Animator::ResetTrigger(name);
    // Erased in both cases, so a trigger stored before the parameter existed does not linger.
    triggers_.erase(name);
}

bool BodyAnimator::IsTriggerSet(const std::string& name) const {
    if (HasParameter(name, animation::ParameterType::Trigger)) return Animator::IsTriggerSet(name);
    return triggers_.count(name) > 0;
}

void BodyAnimator::SetBool(const std::string& name, bool value) {
    if (HasParameter(name, animation::ParameterType::Bool))
        Animator::SetBool(name, value);
    else
        bools_[name] = value;
}

bool BodyAnimator::GetBool(const std::string& name) const {
    if (HasParameter(name, animation::ParameterType::Bool)) return Animator::GetBool(name);
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void BodyAnimator::InstallOverrideController(const std::string& name) {
    overrideName_ = name;
    // Wraps the controller in force at this moment, so that one has to be set first.
    auto overrides = std::make_shared<animation::AnimatorOverrideController>(Controller());
    overrides->name = name;
    SetOverrideController(std::move(overrides));
}

void BodyAnimator::SetOverrideClip(const std::string& slot, Clip clip) {
    if (const auto& overrides = OverrideController()) overrides->Set(slot, std::move(clip));
}

BodyAnimator::Clip BodyAnimator::OverrideClip(const std::string& slot) const {
    const auto& overrides = OverrideController();
    return overrides ? overrides->Get(slot) : nullptr;
}
