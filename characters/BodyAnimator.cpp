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
