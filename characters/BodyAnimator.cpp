#include "characters/BodyAnimator.h"

void BodyAnimator::SetTrigger(const std::string& name) {
  triggers_.insert(name);
  lastTrigger_ = name;
}

void BodyAnimator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

bool BodyAnimator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void BodyAnimator::InstallOverrideController(const std::string& name) {
  overrideName_ = name;
  overrides_ = std::make_shared<animation::AnimatorOverrideController>();
}

void BodyAnimator::SetOverrideClip(const std::string& slot, Clip clip) {
  if (overrides_) overrides_->Set(slot, std::move(clip));
}

BodyAnimator::Clip BodyAnimator::OverrideClip(const std::string& slot) const {
  return overrides_ ? overrides_->Get(slot) : nullptr;
}
