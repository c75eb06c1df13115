/*
 * Finds the sheet for a face state and plays it on the eye or mouth driver. The triggers end in
 * Play, and the drivers report back through callbacks that start a follow-up or end a blink. The
 * eyes also have a countdown, run down frame by frame, that interrupts their expression with a
 * blink and then returns them to previousEyeState. Drivers and sets may arrive in any order, since
 * each setter replays Neutral and Play does nothing until both are there.
 */
#include "characters/ExpressionStateMachine.h"

#include "platform/engine/Engine.h"

float ExpressionStateMachine::RandomBlinkDelay() {
    return GetEngine().GetRandom().Range(minNextEyeBlinkingTime, maxNextEyeBlinkingTime);
}

// Runs on creation and on enabling. The flag turns a repeated call into a no-op, and OnDisable
// clears it so that a re-enabled face starts again from Neutral.
void ExpressionStateMachine::OnInit() {
    if (initialized) return;
    blinking = false;
    canBlink = true;
    timeUntilNextBlink = RandomBlinkDelay();
    TriggerEyeExpressionByState(ExpressionState::Neutral);
    TriggerMouthBehaviour(ExpressionState::Neutral, false, ExpressionState::None);
    initialized = true;
}

void ExpressionStateMachine::SetEyeExpressionDriver(ExpressionDriver* eyesDriver) {
    eyesExpressionDriver = eyesDriver;
    timeUntilNextBlink = RandomBlinkDelay();
    // A blink cut off by another sheet does not report back, so the flag is cleared here; left
    // set, it would hold off further blinks.
    blinking = false;
    TriggerEyeExpressionByState(ExpressionState::Neutral);
}

void ExpressionStateMachine::SetEyesExpressionSet(std::shared_ptr<const ScriptableExpressionSet> set) {
    eyesExpressionSet = std::move(set);
    timeUntilNextBlink = RandomBlinkDelay();
    blinking = false;
    TriggerEyeExpressionByState(ExpressionState::Neutral);
}

void ExpressionStateMachine::SetMouthExpressionDriver(ExpressionDriver* mouthDriver) {
    mouthExpressionDriver = mouthDriver;
    TriggerMouthExpressionByState(ExpressionState::Neutral);
}

void ExpressionStateMachine::SetMouthExpressionSet(std::shared_ptr<const ScriptableExpressionSet> set) {
    mouthExpressionSet = std::move(set);
    TriggerMouthExpressionByState(ExpressionState::Neutral);
}

void ExpressionStateMachine::Play(ExpressionDriver* driver, const ScriptableExpressionSet* set, ExpressionState state,
                                  Callback callback) {
    if (!driver || !set) return;
    for (const ExpressionData& data : set->expressionData) {
        if (data.expressionState != state) continue;
        // The driver plays whatever sheet it holds, so the new one must be set before the trigger.
        driver->SetExpressionData(data);
        driver->TriggerExpressionState(std::move(callback));
        return;
    }
}

void ExpressionStateMachine::TriggerEyeExpressionByState(ExpressionState state, Callback callback) {
    Play(eyesExpressionDriver.Get(), eyesExpressionSet.get(), state, std::move(callback));
}

void ExpressionStateMachine::TriggerMouthExpressionByState(ExpressionState state, Callback callback) {
    Play(mouthExpressionDriver.Get(), mouthExpressionSet.get(), state, std::move(callback));
}

void ExpressionStateMachine::TriggerEyeBehaviour(ExpressionState eyeState, ExpressionState onFinish) {
    if (!eyesExpressionDriver) return;
    // The pass may outlast this component, so the callback holds a Ref and tests it before use.
    engine::Ref<ExpressionStateMachine> self(this);
    TriggerEyeExpressionByState(eyeState, [self, onFinish] {
        if (self) self->OnEyeExpressionComplete(onFinish);
    });
}

void ExpressionStateMachine::TriggerMouthBehaviour(ExpressionState mouthState, bool forceEyesExpressionToMouth,
                                                   ExpressionState onFinish) {
    if (!mouthExpressionDriver) return;
    engine::Ref<ExpressionStateMachine> self(this);
    TriggerMouthExpressionByState(mouthState, [self, onFinish] {
        if (self) self->OnMouthExpressionComplete(onFinish);
    });
    // Comes after the mouth's play because the eyes copy the state of the sheet the mouth driver
    // now holds.
    if (forceEyesExpressionToMouth) TryForceMouthAndEyeExpression();
}

void ExpressionStateMachine::OnMouthExpressionComplete(ExpressionState onFinish) {
    if (onFinish == ExpressionState::None) return;
    TriggerMouthExpressionByState(onFinish);
    TryForceMouthAndEyeExpression();
}

void ExpressionStateMachine::OnEyeExpressionComplete(ExpressionState onFinish) {
    if (onFinish == ExpressionState::None) return;
    TriggerEyeExpressionByState(onFinish);
}

void ExpressionStateMachine::TryForceMouthAndEyeExpression() {
    auto* mouth = mouthExpressionDriver.Get();
    if (!mouth || !mouth->HasExpressionData()) return;
    previousEyeState = mouth->GetCurrentExpression()->expressionState;
    TriggerEyeExpressionByState(previousEyeState);
}

void ExpressionStateMachine::TriggerExpression(ExpressionState mouthState, ExpressionState eyeState,
                                               bool blinkingState) {
    if (mouthState == eyeState) {
        TriggerMouthBehaviour(mouthState, true, ExpressionState::None);
    } else {
        TriggerMouthBehaviour(mouthState, false, ExpressionState::None);
        TriggerEyeExpressionByState(eyeState);
    }
    // Turning blinking on restarts the countdown, so the new eyes get a fresh delay before a
    // blink.
    SetBlinkingState(blinkingState);
}

void ExpressionStateMachine::TriggerExpression(int expressionIndex) {
    TriggerMouthBehaviour(static_cast<ExpressionState>(expressionIndex), true, ExpressionState::None);
    canBlink = false;
}

void ExpressionStateMachine::SetBlinkingState(bool state) {
    canBlink = state;
    if (!state) return;
    blinking = false;
    timeUntilNextBlink = RandomBlinkDelay();
}

void ExpressionStateMachine::BlinkingBehaviour() {
    if (!eyesExpressionDriver || !canBlink) return;
    // With 0.05 left and frames of 0.02 the count goes 0.03, 0.01, -0.01, and the third frame
    // blinks. It keeps falling during the blink, so the flag is what prevents a second start.
    timeUntilNextBlink -= engine::Time::Current().DeltaTime();
    if (timeUntilNextBlink > 0 || blinking) return;
    blinking = true;
    engine::Ref<ExpressionStateMachine> self(this);
    TriggerEyeExpressionByState(ExpressionState::Blink, [self] {
        if (self) self->OnBlinkComplete();
    });
}

void ExpressionStateMachine::OnBlinkComplete() {
    // The new delay counts from the end of the blink, not from its start.
    timeUntilNextBlink = RandomBlinkDelay();
    TriggerEyeExpressionByState(previousEyeState);
    blinking = false;
}
