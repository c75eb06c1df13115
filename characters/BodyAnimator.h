#pragma once
// The animator of a built body: named triggers and bools that the animation states read, and
// the per-body override controller whose named slots ("emote0".."emote3", "character_idle",
// "character_run", the vent slots) take clips at run time. With a controller installed it plays
// it (platform animator); without one it only keeps the values.
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorOverrideController.h"

class BodyAnimator : public animation::Animator {
public:
    using Clip = std::shared_ptr<const animation::AnimationClip>;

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

    // Installs an override controller of that name over the controller; slots start empty.
    void InstallOverrideController(const std::string& name);
    // Empty without an override controller.
    const std::string& OverrideControllerName() const { return overrideName_; }
    bool HasOverrideController() const { return !overrideName_.empty(); }
    // The clip of a slot; nothing without an override controller.
    void SetOverrideClip(const std::string& slot, Clip clip);
    // The clip in a slot; nullptr when none was put there.
    Clip OverrideClip(const std::string& slot) const;

private:
    std::set<std::string> triggers_;
    std::unordered_map<std::string, bool> bools_;
    std::string lastTrigger_;
    std::string overrideName_;
};
