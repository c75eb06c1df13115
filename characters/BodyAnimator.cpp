#include "characters/BodyAnimator.h"

void BodyAnimator::SetTrigger(const std::string& name) {
  lastTrigger_ = name;
  if (HasParameter(name, animation::ParameterType::Trigger)) Animator::SetTrigger(name);
  else triggers_.insert(name);
}

void BodyAnimator::ResetTrigger(const std::string& name) {
  if (HasParameter(name, animation::ParameterType::Trigger)) Animator::ResetTrigger(name);
  triggers_.erase(name);
}

bool BodyAnimator::IsTriggerSet(const std::string& name) const {
  if (HasParameter(name, animation::ParameterType::Trigger)) return Animator::IsTriggerSet(name);
  return triggers_.count(name) > 0;
}

void BodyAnimator::SetBool(const std::string& name, bool value) {
  if (HasParameter(name, animation::ParameterType::Bool)) Animator::SetBool(name, value);
  else bools_[name] = value;
}

bool BodyAnimator::GetBool(const std::string& name) const {
  if (HasParameter(name, animation::ParameterType::Bool)) return Animator::GetBool(name);
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}
