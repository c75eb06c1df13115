/*
 * Plays the hold round several times over, with timesFilled as the shared state behind the counter
 * text, the clamps, the level colours and the round sounds. Progress comes in through
 * OnProgressValueChange. A full bar ends in FillCompleted, which counts the round and then either
 * rearms the button through ResetTaskView or locks it and starts FlyOut. CompletedTask is called
 * when that sequence completes, so the launch has to run to its end for the task to finish.
 */
#include "tasks/hold/HoldButtonXTimesTaskWidget.h"

#include "core/HapticsService.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

void HoldButtonXTimesTaskWidget::OnSetup() {
    HoldButtonTaskWidget::OnSetup();
    if (auto* bar = progressBarImage.Get()) bar->GetMaterialInstance();
    // The fade works on the CanvasGroup and the flight on the RectTransform of the same object, so
    // both are kept.
    if (auto* rocket = rocketImage.Get())
        rocketRectTransform = engine::Ref<ui::RectTransform>(rocket->GetGameObject().GetComponent<ui::RectTransform>());
}

void HoldButtonXTimesTaskWidget::SetCompletion(float value) {
    if (auto* bar = progressBarImage.Get()) bar->GetMaterialInstance().SetFloat(kCompletionValue, value);
}

void HoldButtonXTimesTaskWidget::SetFlameHeight(float height) {
    if (auto* fire = fireVFX.Get()) fire->SetSizeDelta({fire->SizeDelta().x, height});
}

void HoldButtonXTimesTaskWidget::WriteRemaining() {
    if (auto* text = timesRemaningText.Get()) text->SetText("x" + std::to_string(timesToFill - timesFilled));
}

// Calls LocalTaskWidget::OnOpen directly and so bypasses the hold widget's own OnOpen; the state
// of a new game is set up here instead. timesFilled is cleared first because ResetTaskView picks
// the colour by it.
void HoldButtonXTimesTaskWidget::OnOpen() {
    timesFilled = 0;
    LocalTaskWidget::OnOpen();
    completed = false;
    ResetTaskView();
    SetFilledTimes(0);
    if (auto* rocket = rocketRectTransform.Get()) rocket->SetAnchoredPosition({0, 0});
    SetFlameHeight(0);
    if (auto* rocket = rocketImage.Get()) {
        rocket->SetAlpha(0);
        ui::FadeTo(rocket, 1.0f, 0.25f);
    }
    SetCompletion(0);
    // ResetTaskView has only started a fade towards the first colour; setting it outright shows it
    // at once on reopening. An empty list gives white.
    const engine::Color first = fillColorPerLevel.empty() ? engine::Color::White() : fillColorPerLevel.front();
    for (ui::Image* image : {progressBarImage.Get(), timesFilledImage.Get(), powerIconImage.Get()})
        if (image) image->color = first;
    WriteRemaining();
    for (auto& c : connections)
        if (auto* connection = c.Get()) {
            connection->SetClosed(false);
            connection->SetOpen();
        }
}

void HoldButtonXTimesTaskWidget::ResetTaskView() {
    if (auto* breathing = breathingAnimation.Get()) breathing->StartAnimation();
    SetInteractable(true);
    progressValue = 0;
    SetColor();
}

// The bar's material gets half the progress, so a full bar stands at 0.5 and leaves the upper half
// for the flash in FillCompleted. The overall bar adds the finished rounds: with 3 rounds, 1 done
// and progress 0.5, it shows 0.5 / 3 + 1 / 3 = 0.5. timesToFill must not be 0.
void HoldButtonXTimesTaskWidget::OnProgressValueChange(bool) {
    SetCompletion(progressValue * 0.5f);
    if (auto* image = timesFilledImage.Get())
        image->SetFillAmount(progressValue / timesToFill + static_cast<float>(timesFilled) / timesToFill);
}

// The count goes up before anything else because the clamp, sound and colour are all chosen by the
// new value.
void HoldButtonXTimesTaskWidget::FillCompleted() {
    ++timesFilled;
    SetFilledTimes(timesFilled);
    StopLoop();
    PlaySectionCompleted();
    DoEndSound();
    if (timesFilled < timesToFill) {
        ResetTaskView();
        PlayHaptic(haptics::HapticType::LightImpact);
    } else {
        SetColor();
        completed = true;
        SetInteractable(false);
        FlyOut();
    }
    // Runs the material from its present value, 0.5 after a full hold, up to 1 in 0.2 seconds,
    // then empties it for the next round.
    if (auto* bar = progressBarImage.Get()) {
        engine::Ref<HoldButtonXTimesTaskWidget> self(this);
        auto flash = tween::ToOf<float>(
            bar, [](ui::Image& i) { return i.Material() ? i.Material()->GetFloat(kCompletionValue) : 0.0f; },
            [](ui::Image& i, float v) { i.GetMaterialInstance().SetFloat(kCompletionValue, v); }, 1.0f, 0.2f);
        flash->OnComplete([self] {
            if (auto* w = self.Get()) w->SetCompletion(0);
        });
    }
}

void HoldButtonXTimesTaskWidget::SetFilledTimes(uint8_t value) {
    auto* image = timesFilledImage.Get();
    if (!image) return;
    image->SetFillAmount(static_cast<float>(value) / timesToFill);
    WriteRemaining();
    // Round numbers start at 1 and clamps at index 0, so round 1 closes connections[0]. Value 0,
    // used on opening, closes none, and rounds beyond the list have no clamp.
    if (value > 0 && connections.size() >= value)
        if (auto* connection = connections[value - 1].Get()) connection->SetClosed(true);
}

// timesFilled is the index of the round about to start. Once it passes the end of the list the
// last colour stays, as after the third fill with three colours.
void HoldButtonXTimesTaskWidget::SetColor() {
    if (timesFilled >= fillColorPerLevel.size()) return;
    const engine::Color to = fillColorPerLevel[timesFilled];
    for (ui::Image* image : {progressBarImage.Get(), timesFilledImage.Get(), powerIconImage.Get()})
        if (image) ui::ColorTo(image, to, 0.35f);
}

void HoldButtonXTimesTaskWidget::PlaySectionCompleted() {
    switch (timesFilled) {
        case 1:
            TaskSound::Play("Sounds/SFX/SFX_5pts");
            break;
        case 2:
            TaskSound::Play("Sounds/SFX/SFX_10pts");
            break;
        case 3:
            TaskSound::Play("Sounds/SFX/SFX_20pts");
            break;
        default:
            break;
    }
}

// Builds the launch as one sequence: 0.35 seconds of shaking, 0.7 of flight, then 0.25 of fading.
// A missing rocket or group is replaced by an interval of equal length, so completion still comes
// after the same total.
void HoldButtonXTimesTaskWidget::FlyOut() {
    if (flyOutSequence && flyOutSequence->IsActive()) flyOutSequence->Kill(false);
    flyOutSequence.reset();
    SetFlameHeight(160);
    ui::RectTransform* rocket = rocketRectTransform.Get();
    auto sequence = tween::NewSequence();
    if (rocket) {
        auto shake = tween::ShakeRotation(rocket, 0.35f, {0, 0, 5}, 90, 90, true);
        shake->SetEase(tween::Ease::Linear);
        auto jolt = tween::ShakePosition(rocket, 0.35f, {0, 8.5f, 0}, 90, 90, true);
        jolt->SetEase(tween::Ease::Linear);
        sequence->Append(shake).Join(jolt);
    } else {
        sequence->AppendInterval(0.35f);
    }
    sequence->InsertCallback(0.1f, [] { TaskSound::Play("Sounds/SFX/Minigames/Tokio/SFX_FlappyShipSuccess"); });
    if (rocket)
        sequence->Append(ui::AnchorPosTo(rocket, {-1000, 0}, 0.7f));
    else
        sequence->AppendInterval(0.7f);
    if (auto* fire = fireVFX.Get()) sequence->Join(ui::SizeDeltaTo(fire, {fire->SizeDelta().x, 450}, 0.25f));
    if (auto* group = rocketImage.Get())
        sequence->Append(ui::FadeTo(group, 0.0f, 0.25f));
    else
        sequence->AppendInterval(0.25f);
    sequence->SetEase(tween::Ease::InExpo);
    engine::Ref<HoldButtonXTimesTaskWidget> self(this);
    sequence->OnComplete([self] {
        auto* w = self.Get();
        if (!w) return;
        // The handle is dropped before CompletedTask, so whatever that call triggers finds no
        // launch still in progress.
        w->flyOutSequence.reset();
        w->CompletedTask();
        TaskSound::Play(kStepDoneSound);
    });
    sequence->OnKill([self] {
        if (auto* w = self.Get()) w->flyOutSequence.reset();
    });
    flyOutSequence = sequence;
}
