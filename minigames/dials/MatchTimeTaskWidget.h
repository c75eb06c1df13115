#pragma once
// A mansion clock: turn the knob until the shown time of day equals the required one; the hour
// hand follows and the pendulum swings and ticks.
#include <string>

#include "minigames/pieces/SpinToMatch.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Sequence.h"
#include "ui/tweens/PendulumAnimation.h"

class MatchTimeTaskWidget : public SpinToMatch {
public:
    static constexpr const char* kTickSound = "Sounds/SFX/Minigames/Mansion/SFX_MinigameClockTick";

    engine::Ref<engine::Transform> hoursHandler;       // "HourHandler"
    engine::Ref<PendulumAnimation> pendulumAnimation;  // on "Pendulum"
    float hoursHandlerInitialRotation = 0;
    tween::SequencePtr pendulumSoundSeq;

    void SetValue(float valueNormalized) override;
    std::string FormatValue(int value) override;
    void PlayPendulumSound();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void TurnHourHand();
    void KillTicking();
};
