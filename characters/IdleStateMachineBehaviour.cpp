/*
 * Ties the animator's state changes to the LocalPlayerAnimationHook on the animator's own object.
 * Entering the idle state prepares an idle break, leaving it stops one that is running, and
 * leaving a variation resets the expression. The animation library creates the behaviours by name,
 * so RegisterBehaviours has to run before a controller looks them up.
 */
#include "characters/IdleStateMachineBehaviour.h"

#include <memory>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "world/LocalPlayerAnimationHook.h"

void IdleStateMachineBehaviour::OnStateEnter(animation::Animator& animator, const animation::AnimatorStateInfo&) {
    auto* hook = animator.GetGameObject().GetComponent<LocalPlayerAnimationHook>();
    // A break already running is left alone, so re-entering idle does not prepare a second one
    // over it.
    if (hook && !hook->GetIsBreakingIdle()) hook->PrepareIdleBreak();
}

void IdleStateMachineBehaviour::OnStateExit(animation::Animator& animator, const animation::AnimatorStateInfo&) {
    auto* hook = animator.GetGameObject().GetComponent<LocalPlayerAnimationHook>();
    // StopIdleBreak is called only for a break in progress; one merely prepared is not stopped
    // here.
    if (hook && hook->GetIsBreakingIdle()) hook->StopIdleBreak();
}

void IdleVariationStateMachineBehaviour::OnStateExit(animation::Animator& animator,
                                                     const animation::AnimatorStateInfo&) {
    if (auto* hook = animator.GetGameObject().GetComponent<LocalPlayerAnimationHook>()) hook->OnResetExpression();
}

namespace CharacterAnimation {
void RegisterBehaviours(engine::Engine& engine) {
    auto& lib = animation::AnimationLibrary::Of(engine);
    // The library receives a factory, and each call of it makes a new behaviour object.
    lib.RegisterBehaviour(IdleStateMachineBehaviour::kName,
                          [] { return std::make_unique<IdleStateMachineBehaviour>(); });
    lib.RegisterBehaviour(IdleVariationStateMachineBehaviour::kName,
                          [] { return std::make_unique<IdleVariationStateMachineBehaviour>(); });
}
}  // namespace CharacterAnimation
