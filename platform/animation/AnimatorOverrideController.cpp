/*
 * Keeps override clips by slot, where a missing entry means no override, and finds controller
 * parameters by name.
 */
#include "platform/animation/AnimatorOverrideController.h"

namespace animation {

void AnimatorOverrideController::Set(const std::string& slot, std::shared_ptr<const AnimationClip> clip) {
    if (clip)
        clips_[slot] = std::move(clip);
    else
        clips_.erase(slot);
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::Get(const std::string& slot) const {
    auto it = clips_.find(slot);
    return it == clips_.end() ? nullptr : it->second;
}

// The first match wins; the pointer goes into parameters, so changing that vector can invalidate
// it.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& n) const {
    for (const auto& p : parameters)
        if (p.name == n) return &p;
    return nullptr;
}

}  // namespace animation
