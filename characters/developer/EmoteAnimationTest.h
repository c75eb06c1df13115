#pragma once
// Developer tool of a test scene: plays emote clips on an animator. T puts the next clip into
// "emote1"; Left Shift with 1..4 fires "Emote0".."Emote3".
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace animation {
class Animator;
class AnimationClip;
class AnimatorOverrideController;
}  // namespace animation

class EmoteAnimationTest : public engine::Component {
public:
    EmoteAnimationTest() = default;
    // The animator and clips as the scene gives them, before creation.
    EmoteAnimationTest(animation::Animator* animator,
                       std::vector<std::shared_ptr<const animation::AnimationClip>> emoteClips);

    engine::Ref<animation::Animator> anim;
    std::vector<std::shared_ptr<const animation::AnimationClip>> clips;
    int currentClip = -1;
    std::shared_ptr<animation::AnimatorOverrideController> animOverride;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};
