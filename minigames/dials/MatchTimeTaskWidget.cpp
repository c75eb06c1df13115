/*
 * Treats the dial value as minutes and mirrors it on an hour hand, while a pendulum and a looping
 * tick run beside it. SetValue lets SpinToMatch take the new value before the hand is turned from
 * currentValue. The tick sequence started in OnOpen loops until OnClose or OnDestroy kills it.
 */
#include "minigames/dials/MatchTimeTaskWidget.h"

#include <cmath>

#include "core/CompositeFormat.h"
#include "core/TransformExtensions.h"
#include "minigames/pieces/NamedChild.h"
#include "core/audio/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void MatchTimeTaskWidget::OnSetup() {
    SpinToMatch::OnSetup();
    hoursHandler = engine::Ref<engine::Transform>(TransformExtensions::FindRecursive(&GetTransform(), "HourHandler"));
    pendulumAnimation = NamedChild::Component<PendulumAnimation>(GetTransform(), "Pendulum");
    // Read once as the zero position; TurnHourHand sets angles from it instead of adding to the
    // last one, so no error builds up.
    if (auto* hand = hoursHandler.Get()) hoursHandlerInitialRotation = hand->LocalEulerAngles().z;
}

void MatchTimeTaskWidget::OnOpen() {
    SpinToMatch::OnOpen();
    TurnHourHand();
    if (auto* p = pendulumAnimation.Get()) p->StartAnimation();
    PlayPendulumSound();
}

void MatchTimeTaskWidget::SetValue(float valueNormalized) {
    SpinToMatch::SetValue(valueNormalized);
    TurnHourHand();
}

void MatchTimeTaskWidget::TurnHourHand() {
    // Half a degree per minute: a value of 60 turns the hand by -30 degrees, 720 by a full circle.
    if (auto* hand = hoursHandler.Get())
        hand->SetLocalEulerAngles({0, 0, hoursHandlerInitialRotation - 0.5f * static_cast<float>(currentValue)});
}

void MatchTimeTaskWidget::KillTicking() {
    // The member is emptied before Kill, so code run by Kill would already find no sequence.
    auto running = pendulumSoundSeq;
    pendulumSoundSeq.reset();
    if (running && running->IsActive()) running->Kill(false);
}

void MatchTimeTaskWidget::PlayPendulumSound() {
    KillTicking();
    const float half = (pendulumAnimation.Get() ? pendulumAnimation->Speed() : 0.0f) * 0.5f;
    pendulumSoundSeq = tween::NewSequence();
    pendulumSoundSeq->AppendInterval(half);
    // The tick falls in the middle of the pass, so a Speed of 1 puts neighbouring ticks 1 apart,
    // whichever way Yoyo runs it.
    pendulumSoundSeq->AppendCallback([] {
        if (auto* sound = AudioManager::Instance()) sound->Play(kTickSound, AudioType::Effect);
    });
    pendulumSoundSeq->AppendInterval(half);
    pendulumSoundSeq->SetLoops(-1, tween::LoopType::Yoyo);
}

void MatchTimeTaskWidget::OnClose() {
    SpinToMatch::OnClose();
    if (auto* p = pendulumAnimation.Get()) p->StopAnimation();
    KillTicking();
}

void MatchTimeTaskWidget::OnDestroy() {
    KillTicking();
    SpinToMatch::OnDestroy();
}

std::string MatchTimeTaskWidget::FormatValue(int value) {
    // floor and the double modulo agree below zero: 125 gives 2 and 5, -30 gives -1 and 30.
    const int hours = static_cast<int>(std::floor(value / 60.0));
    const int minutes = ((value % 60) + 60) % 60;
    return StringFormat("{0:00}:{1:00}", hours, minutes);
}
