/*
 * Runs the reactor task in two stages on one counter, dragsCompleted. Setup points the cables'
 * callbacks at CheckVictoryCondition, and a reset slides the key tray in. Each call to
 * CheckVictoryCondition advances the counter, then picks the power level, its sound and its glow.
 * Reaching maxValue enables the cables and sends the tray away; extraSteps further calls complete
 * the task. Sounds and tray tweens last beyond the call that starts them, so the teardown methods
 * stop them.
 */
#include "minigames/colorkeys/ReactorSequenceTaskWidget.h"

#include <algorithm>

#include "core/HapticsService.h"
#include "core/StringExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

namespace {
constexpr float kTrayTime = 0.65f;

std::string Format(const std::string& format, int n) {
    std::string out = format;
    const auto at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(n));
    return out;
}
}  // namespace

void ReactorSequenceTaskWidget::OnSetup() {
    ColorKeysTaskWidget::OnSetup();
    // Taken before the tray first moves, because opening and closing both measure from this
    // resting position.
    if (auto* row = keysParent.Get()) keysParentInitialPosition = row->AnchoredPosition();
    for (auto& c : cables)
        if (auto* cable = c.Get()) {
            cable->Init();
            cable->onCompleted = [this] { CheckVictoryCondition(); };
        }
}

void ReactorSequenceTaskWidget::ResetTask() {
    ColorKeysTaskWidget::ResetTask();
    for (auto& c : cables)
        if (auto* cable = c.Get()) cable->ResetCable();
    OpenKeysTray();
}

float ReactorSequenceTaskWidget::RowWidth() const {
    auto* row = keysParent.Get();
    return row ? row->GetRect().width : 0;
}

void ReactorSequenceTaskWidget::KillTray() {
    // Only one tray sequence may run at a time, or two would write the same anchored positions.
    if (traySequence && traySequence->IsActive()) traySequence->Kill(true);
    traySequence.reset();
}

void ReactorSequenceTaskWidget::OpenKeysTray() {
    KillTray();
    ui::RectTransform* row = keysParent.Get();
    ui::RectTransform* tray = keysTray.Get();
    if (!row || !tray) return;
    // One row width to the left of rest: a row 800 wide resting at x 0 starts from x -800.
    const engine::Vector2 out = keysParentInitialPosition + engine::Vector2{-RowWidth(), 0};
    row->SetAnchoredPosition(out);
    tray->SetAnchoredPosition(out);
    row->GetTransform().SetSiblingIndex(1);
    auto seq = tween::NewSequence();
    auto rowIn = ui::AnchorPosTo(row, keysParentInitialPosition, kTrayTime);
    rowIn->SetEase(tween::Ease::OutBack);
    auto trayIn = ui::AnchorPosTo(tray, keysParentInitialPosition, kTrayTime);
    trayIn->SetEase(tween::Ease::OutBack);
    seq->Append(rowIn);
    seq->Join(trayIn);
    engine::Ref<ui::RectTransform> rowRef(row);
    // The row is held through a Ref and tested on completion, so the callback does nothing to a
    // row that has gone by then.
    seq->OnComplete([this, rowRef] {
        if (auto* r = rowRef.Get()) r->GetTransform().SetSiblingIndex(4);
        traySequence.reset();
    });
    seq->OnKill([this] { traySequence.reset(); });
    traySequence = seq;
}

void ReactorSequenceTaskWidget::CloseKeysTray() {
    KillTray();
    ui::RectTransform* tray = keysTray.Get();
    if (!tray) return;
    auto seq = tween::NewSequence();
    // Only the tray leaves; the key row keeps its place. With the 0.5 second delay, the tray is
    // out after 1.15 seconds.
    auto trayOut = ui::AnchorPosTo(tray, keysParentInitialPosition + engine::Vector2{-RowWidth(), 0}, kTrayTime);
    trayOut->SetEase(tween::Ease::OutBack);
    seq->Append(trayOut);
    seq->SetDelay(0.5f);
    seq->OnComplete([this] { traySequence.reset(); });
    seq->OnKill([this] { traySequence.reset(); });
    traySequence = seq;
}

void ReactorSequenceTaskWidget::CheckVictoryCondition() {
    const int d = ++dragsCompleted;
    // Integer division raises the level on every second step: counts 1 and 2 give 0, 3 and 4 give
    // 1, 5 and 6 give 2, and the clamp holds it at 2 from there.
    powerLevel = std::clamp((d + 1) / 2 - 1, 0, 2);
    if (powerLevel >= 1) {
        // The old loop has to stop before its handle is overwritten. This also restarts the hum
        // when the level has not changed, as from count 3 to 4.
        KillPowerSFX();
        if (static_cast<size_t>(powerLevel) < powerSFXs.size())
            powerAudioSource = TaskSound::PlayLooping(powerSFXs[static_cast<size_t>(powerLevel)]);
    } else if (!crackling_) {
        KillPowerSFX();
        crackling_ = true;
        randomSFXLoopRoutine = StartRoutine(CrackleLoop());
    }
    if (auto* parent = vfxParent.Get()) {
        if (auto* current = currentActivatedVFX.Get()) current->SetActive(false);
        auto& t = parent->GetTransform();
        // A level without a matching child leaves the reference empty, so no glow is shown.
        currentActivatedVFX = powerLevel < t.ChildCount()
                                  ? engine::Ref<engine::GameObject>(&t.GetChild(powerLevel)->GetGameObject())
                                  : engine::Ref<engine::GameObject>();
        if (auto* current = currentActivatedVFX.Get()) current->SetActive(true);
    }
    if (d == maxValue) {
        for (auto& c : cables)
            if (auto* cable = c.Get()) cable->SetIsInteractuable(true);
        CloseKeysTray();
    }
    if (d > maxValue) {
        // Cable sounds are numbered from 1: with maxValue 4, count 5 plays number 1 and count 6
        // number 2.
        TaskSound::Play(Format(cableConectionsSFX, d - maxValue));
        PlayHaptic(haptics::HapticType::LightImpact);
    } else {
        TaskSound::Play(stepSFX);
    }
    if (d == maxValue + extraSteps) {
        CompletedTask();
        KillPowerSFX();
        if (auto* current = currentActivatedVFX.Get()) current->SetActive(false);
        TaskSound::Play(onCompleteSFX);
    }
}

engine::Routine ReactorSequenceTaskWidget::CrackleLoop() {
    while (powerLevel == 0) {
        if (!powerSFXs.empty()) TaskSound::Play(Format(powerSFXs[0], GetEngine().GetRandom().Range(1, 5)));
        co_await engine::Seconds{0.8f};
    }
    // Leaving the loop clears the flag and the handle together, so KillPowerSFX won't try to stop
    // a routine that has already ended.
    crackling_ = false;
    randomSFXLoopRoutine = {};
}

void ReactorSequenceTaskWidget::KillPowerSFX() {
    if (powerAudioSource.Get()) TaskSound::Stop(powerAudioSource);
    powerAudioSource = {};
    if (crackling_) {
        StopRoutine(randomSFXLoopRoutine);
        randomSFXLoopRoutine = {};
        crackling_ = false;
    }
}

void ReactorSequenceTaskWidget::OnClose() {
    ColorKeysTaskWidget::OnClose();
    KillPowerSFX();
}

void ReactorSequenceTaskWidget::OnDisable() {
    KillPowerSFX();
    ColorKeysTaskWidget::OnDisable();
}

void ReactorSequenceTaskWidget::OnDestroy() {
    KillPowerSFX();
    KillTray();
    // The cable callbacks capture a bare this and must not be called once the widget is gone.
    for (auto& c : cables)
        if (auto* cable = c.Get()) cable->onCompleted = nullptr;
    ColorKeysTaskWidget::OnDestroy();
}
