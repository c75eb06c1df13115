/*
 * Passes the end of the caught-fish state on to the animation hook that sits on the animator's own
 * object, and does nothing if there is none.
 */
#include "fishing/OnCaughtFishStateMachineBehaviour.h"

#include <memory>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "world/LocalPlayerAnimationHook.h"

void OnCaughtFishStateMachineBehaviour::OnStateExit(animation::Animator& animator,
                                                    const animation::AnimatorStateInfo&) {
    if (auto* hook = animator.GetGameObject().GetComponent<LocalPlayerAnimationHook>())
        hook->OnCaughtFishEndTransition();
}

void OnCaughtFishStateMachineBehaviour::Register(engine::Engine& engine) {
    // The factory makes a new behaviour on each call, so no instance is shared through it.
    animation::AnimationLibrary::Of(engine).RegisterBehaviour(
        kName, [] { return std::make_unique<OnCaughtFishStateMachineBehaviour>(); });
}
