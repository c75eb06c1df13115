#pragma once
// Sits on a character's animator object: turns the clips' animation events into callbacks and
// expression changes, and runs the idle breaks (a random variation after 8 to 15 s idle).
#include <functional>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "world/AnimationEvent.h"

class GamePlayer;
class CharacterBody;

class LocalPlayerAnimationHook : public engine::Component, public animation::AnimationEventReceiver {
public:
    static constexpr const char* IDLE_VARIATION_FORMAT = "IdleVariation{0}";
    static constexpr float MIN_BREAK_IDLE_TIME = 8;
    static constexpr float MAX_BREAK_IDLE_TIME = 15;
    static constexpr int VARIATIONS_COUNT = 5;

    // A face change the clips ask for: which part, the expression, the one to return to, blinking.
    struct ExpressionRequest {
        enum class Part { Eyes, Mouth, Reset } part = Part::Reset;
        int expression = 0;
        int returnTo = 0;
        bool blinking = true;
    };

    GamePlayer* player = nullptr;
    AnimationEvent onFootTouchGround;
    AnimationEvent onEnteredVent;
    AnimationEvent onCaughtFishEndTransition;
    // Earlier names of the foot and fish callbacks.
    AnimationEvent& onFootTouchesGround = onFootTouchGround;
    AnimationEvent& onCaughtFishAnimationEnd = onCaughtFishEndTransition;
    // Told of every face change after the body's face has taken it.
    std::function<void(const ExpressionRequest&)> onExpression;

    void SetPlayer(GamePlayer* value) { player = value; }
    // Takes the character body of the parent object, once.
    void Initialize();
    CharacterBody* GetCharacterBody() const { return characterBody_.Get(); }

    // Animation-event receivers, by the clips' names.
    void OnFootTouchGround() { onFootTouchGround.Invoke(); }
    void OnEnteredVent() { onEnteredVent.Invoke(); }
    void OnCaughtFishEndTransition() { onCaughtFishEndTransition.Invoke(); }
    void OnTriggerEyeExpression(const animation::AnimationEvent& e);
    void OnTriggerEyeExpressionWithBlink(const animation::AnimationEvent& e);
    void OnTriggerMouthExpression(const animation::AnimationEvent& e);
    void OnResetExpression();
    void FootTouchesGround() { OnFootTouchGround(); }
    void CaughtFishAnimationEnd() { OnCaughtFishEndTransition(); }
    bool OnAnimationEvent(const animation::AnimationEvent& e) override;

    void PrepareIdleBreak();
    void StopIdleBreak();
    bool GetIsBreakingIdle() const { return isBreakingIdle_; }
    // The delay of the pending break, for tests.
    float PendingBreakDelay() const { return pendingDelay_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Send(const ExpressionRequest& r);
    bool isInitialized_ = false;
    bool isBreakingIdle_ = false;
    float pendingDelay_ = 0;
    engine::RoutineHandle idleBreak_;
    engine::Ref<CharacterBody> characterBody_;
};
