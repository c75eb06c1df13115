/*
 * Routes named clip events to subscribers or to the face of the parent's character body, and fires
 * a random idle variation after a delay. OnAnimationEvent picks the handler by name; the
 * expression handlers pack a request, which Send applies to the body and then reports. Expressions
 * and idle breaks need the body found by Initialize and do nothing without it. The pending break
 * is held in idleBreak_, through which stopping, restarting or disabling cancels it.
 */
#include "world/LocalPlayerAnimationHook.h"

#include <cmath>

#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "core/CompositeFormat.h"
#include "core/TimeManager.h"
#include "match/GamePlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void LocalPlayerAnimationHook::OnCreate() { Initialize(); }

// The flag is set before the lookup, so the parent is asked only once. If it has no character body
// at that moment, characterBody_ stays empty.
void LocalPlayerAnimationHook::Initialize() {
    if (isInitialized_) return;
    isInitialized_ = true;
    if (engine::GameObject* parent = GetGameObject().ParentObject())
        characterBody_ = parent->GetComponent<CharacterBody>();
}

void LocalPlayerAnimationHook::OnEnable() {
    // The deferred call may run after this hook is destroyed, so it holds a reference it can check
    // instead of a bare this.
    engine::Ref<LocalPlayerAnimationHook> self(this);
    if (auto* time = TimeManager::Instance())
        time->Defer([self] {
            if (auto* hook = self.Get()) {
                hook->Initialize();
                hook->OnResetExpression();
            }
        });
}

void LocalPlayerAnimationHook::OnDisable() {
    isBreakingIdle_ = false;
    if (auto* time = Singleton<TimeManager>::HasInstance() ? TimeManager::Instance() : nullptr) time->Stop(idleBreak_);
    idleBreak_ = {};
}

// Without a body the request is dropped and onExpression is not told. Blinking is passed on for
// the eyes only; a reset ignores the request's values and goes to Neutral.
void LocalPlayerAnimationHook::Send(const ExpressionRequest& r) {
    CharacterBody* body = characterBody_.Get();
    if (!body) return;
    const auto expression = static_cast<ExpressionState>(r.expression);
    const auto returnTo = static_cast<ExpressionState>(r.returnTo);
    switch (r.part) {
        case ExpressionRequest::Part::Eyes:
            body->TriggerEyeExpression(expression, returnTo, r.blinking);
            break;
        case ExpressionRequest::Part::Mouth:
            body->TriggerMouthExpression(expression, returnTo);
            break;
        case ExpressionRequest::Part::Reset:
            body->TriggerExpression(ExpressionState::Neutral, ExpressionState::Neutral, true);
            break;
    }
    if (onExpression) onExpression(r);
}

void LocalPlayerAnimationHook::OnTriggerEyeExpression(const animation::AnimationEvent& e) {
    Send({ExpressionRequest::Part::Eyes, e.intParameter, static_cast<int>(std::trunc(e.floatParameter)), false});
}

void LocalPlayerAnimationHook::OnTriggerEyeExpressionWithBlink(const animation::AnimationEvent& e) {
    Send({ExpressionRequest::Part::Eyes, e.intParameter, static_cast<int>(std::trunc(e.floatParameter)), true});
}

void LocalPlayerAnimationHook::OnTriggerMouthExpression(const animation::AnimationEvent& e) {
    Send({ExpressionRequest::Part::Mouth, e.intParameter, static_cast<int>(std::trunc(e.floatParameter)), true});
}

void LocalPlayerAnimationHook::OnResetExpression() { Send({ExpressionRequest::Part::Reset, 0, 0, true}); }

// Names are matched exactly. An unknown one returns false, so the caller can tell that nothing
// here took it.
bool LocalPlayerAnimationHook::OnAnimationEvent(const animation::AnimationEvent& e) {
    const std::string& n = e.functionName;
    if (n == "OnFootTouchGround")
        OnFootTouchGround();
    else if (n == "OnEnteredVent")
        OnEnteredVent();
    else if (n == "OnCaughtFishEndTransition")
        OnCaughtFishEndTransition();
    else if (n == "OnTriggerEyeExpression")
        OnTriggerEyeExpression(e);
    else if (n == "OnTriggerEyeExpressionWithBlink")
        OnTriggerEyeExpressionWithBlink(e);
    else if (n == "OnTriggerMouthExpression")
        OnTriggerMouthExpression(e);
    else if (n == "OnResetExpression")
        OnResetExpression();
    else
        return false;
    return true;
}

// isBreakingIdle_ is true while a break is waiting and turns false as it fires. A character
// holding a fishing rod gets no new break.
void LocalPlayerAnimationHook::PrepareIdleBreak() {
    if (!characterBody_) return;
    if (player && player->HasFishingRodEquipped()) return;
    isBreakingIdle_ = true;
    auto& random = GetEngine().GetRandom();
    pendingDelay_ = random.Range(MIN_BREAK_IDLE_TIME, MAX_BREAK_IDLE_TIME);
    auto* time = TimeManager::Instance();
    if (!time) return;
    // A second call restarts the wait instead of leaving two breaks running.
    time->Stop(idleBreak_);
    engine::Ref<LocalPlayerAnimationHook> self(this);
    idleBreak_ = time->Delay(
        [self] {
            auto* hook = self.Get();
            if (!hook) return;
            if (CharacterBody* body = hook->characterBody_.Get()) {
                hook->isBreakingIdle_ = false;
                // The number completes the trigger name: 3 gives "IdleVariation3".
                const int variation = hook->GetEngine().GetRandom().Range(0, VARIATIONS_COUNT);
                if (BodyAnimator* animator = body->GetAnimator())
                    animator->SetTrigger(StringFormat(IDLE_VARIATION_FORMAT, variation));
            }
            hook->idleBreak_ = {};
        },
        pendingDelay_);
}

void LocalPlayerAnimationHook::StopIdleBreak() {
    isBreakingIdle_ = false;
    if (auto* time = TimeManager::Instance()) time->Stop(idleBreak_);
    idleBreak_ = {};
}
