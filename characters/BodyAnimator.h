#pragma once
// The animator of a built body: named triggers and bools that the animation states read. With a
// controller installed it plays it (platform animator); without one it only keeps the values.
#include <set>
#include <string>
#include <unordered_map>

#include "platform/animation/Animator.h"

class BodyAnimator : public animation::Animator {
 public:
  // False for a body built without animation states; callers then fire nothing.
  bool hasController = true;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // The trigger is set and not yet reset (or used up by a transition).
  bool IsTriggerSet(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  // False for a bool never set.
  bool GetBool(const std::string& name) const;
  // The trigger fired last; empty before any.
  const std::string& LastTrigger() const { return lastTrigger_; }

 private:
  std::set<std::string> triggers_;
  std::unordered_map<std::string, bool> bools_;
  std::string lastTrigger_;
};
