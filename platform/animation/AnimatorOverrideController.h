#pragma once
// A controller whose motion slots ("emote0".."emote3", "character_idle", vent slots...) play
// clips set at run time instead of the base controller's.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"

namespace animation {

class AnimatorOverrideController {
public:
    explicit AnimatorOverrideController(std::shared_ptr<const AnimatorController> base = nullptr)
        : base_(std::move(base)) {}

    std::string name;

    const std::shared_ptr<const AnimatorController>& Base() const { return base_; }
    void SetBase(std::shared_ptr<const AnimatorController> base) { base_ = std::move(base); }
    // nullptr clears the slot (the base clip plays again).
    void Set(const std::string& slot, std::shared_ptr<const AnimationClip> clip);
    std::shared_ptr<const AnimationClip> Get(const std::string& slot) const;
    size_t OverridesCount() const { return clips_.size(); }

private:
    std::shared_ptr<const AnimatorController> base_;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace animation
