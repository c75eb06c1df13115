/*
 * Wraps the animator's controller in an override at creation, then lets keys swap a clip in it and
 * fire triggers. T depends on OnCreate having found an animator, since animOverride is otherwise
 * null.
 */
#include "characters/developer/EmoteAnimationTest.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/input/Input.h"

EmoteAnimationTest::EmoteAnimationTest(animation::Animator* animator,
                                       std::vector<std::shared_ptr<const animation::AnimationClip>> emoteClips)
    : anim(animator), clips(std::move(emoteClips)) {}

void EmoteAnimationTest::OnCreate() {
    auto* animator = anim.Get();
    if (!animator) return;
    animOverride = std::make_shared<animation::AnimatorOverrideController>(animator->Controller());
    animOverride->name = "OverrideConrtoller";
    animator->SetOverrideController(animOverride);
    // Fills "emote0" to "emote3" at most; with two clips only the first two are set.
    for (size_t i = 0; i < 4 && i < clips.size(); ++i) animOverride->Set("emote" + std::to_string(i), clips[i]);
}

void EmoteAnimationTest::OnUpdate() {
    const input::Input& in = input::Input::Current();
    if (in.GetKeyDown(input::KeyCode::T) && !clips.empty() && animOverride) {
        // Starting from -1, the first press picks clip 0; three clips then give 1, 2, 0. The test
        // for an empty list also prevents a modulo by zero.
        currentClip = (currentClip + 1) % static_cast<int>(clips.size());
        animOverride->Set("emote1", clips[static_cast<size_t>(currentClip)]);
    }
    auto* animator = anim.Get();
    if (!animator || !in.GetKey(input::KeyCode::LeftShift)) return;
    const input::KeyCode keys[] = {input::KeyCode::Alpha1, input::KeyCode::Alpha2, input::KeyCode::Alpha3,
                                   input::KeyCode::Alpha4};
    // Keys count from 1 but triggers from 0, so key 2 fires "Emote1".
    for (int i = 0; i < 4; ++i)
        if (in.GetKeyDown(keys[i])) animator->SetTrigger("Emote" + std::to_string(i));
}
