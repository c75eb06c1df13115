#pragma once
// The face of a humanoid body: plays expression states on the eye and mouth drivers, keeps the
// eyes blinking at random intervals, chains follow-ups and can make the eyes follow the mouth.
#include <functional>
#include <memory>

#include "characters/ExpressionDriver.h"
#include "characters/ExpressionState.h"
#include "characters/ScriptableExpressionSet.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class ExpressionStateMachine : public engine::Component {
public:
    using Callback = std::function<void()>;

    std::shared_ptr<const ScriptableExpressionSet> eyesExpressionSet;
    std::shared_ptr<const ScriptableExpressionSet> mouthExpressionSet;
    engine::Ref<ExpressionDriver> eyesExpressionDriver;
    engine::Ref<ExpressionDriver> mouthExpressionDriver;
    float minNextEyeBlinkingTime = 0.2f;
    float maxNextEyeBlinkingTime = 2.0f;
    float timeUntilNextBlink = 0.2f;
    bool blinking = false;
    bool canBlink = true;
    bool initialized = false;
    ExpressionState previousEyeState = ExpressionState::Neutral;

    ExpressionDriver* EyesExpressionDriver() const { return eyesExpressionDriver.Get(); }
    ExpressionDriver* MouthExpressionDriver() const { return mouthExpressionDriver.Get(); }
    ExpressionDriver* GetEyeExpressionDriver() const { return eyesExpressionDriver.Get(); }
    ExpressionDriver* GetMouthExpressionDriver() const { return mouthExpressionDriver.Get(); }

    void OnInit();
    void SetEyeExpressionDriver(ExpressionDriver* eyesDriver);
    void SetEyesExpressionSet(std::shared_ptr<const ScriptableExpressionSet> eyeExpressionSet);
    void SetMouthExpressionDriver(ExpressionDriver* mouthDriver);
    void SetMouthExpressionSet(std::shared_ptr<const ScriptableExpressionSet> mouthExpressionSet);

    // The first sheet of the set with that state goes on the driver and plays; nothing (and no
    // callback) without driver, set or sheet.
    void TriggerEyeExpressionByState(ExpressionState expressionState, Callback callback = {});
    void TriggerMouthExpressionByState(ExpressionState expressionState, Callback callback = {});
    void TriggerEyeBehaviour(ExpressionState eyeState, ExpressionState onFinishExpressionState);
    void TriggerMouthBehaviour(ExpressionState mouthState, bool forceEyesExpressionToMouth,
                               ExpressionState onFinishExpressionState);
    void OnMouthExpressionComplete(ExpressionState onFinishExpressionState);
    void OnEyeExpressionComplete(ExpressionState onFinishExpressionState);
    void TryForceMouthAndEyeExpression();
    void TriggerExpression(ExpressionState mouthState, ExpressionState eyeState, bool blinkingState);
    void TriggerExpression(int expressionIndex);
    void SetBlinkingState(bool state);
    // The per-frame countdown to the next blink.
    void BlinkingBehaviour();
    void OnBlinkComplete();

protected:
    void OnCreate() override { OnInit(); }
    void OnEnable() override { OnInit(); }
    void OnDisable() override { initialized = false; }
    void OnUpdate() override { BlinkingBehaviour(); }

private:
    float RandomBlinkDelay();
    static void Play(ExpressionDriver* driver, const ScriptableExpressionSet* set, ExpressionState state,
                     Callback callback);
};
