/*
 * Mirrors the runner's task counts into a material-driven bar and a text label. Each frame
 * OnUpdate compares cached totals with the runner's: a changed total rebuilds everything through
 * SetTaskBarValues, while a changed completed count goes through UpdateProgressBar, which tweens
 * currentValue toward a target from GetTaskBarValue. All shown values pass through
 * SetProgressValue, which writes both the material and the image fill. The tick size must be
 * computed before values can be snapped, so SnapToTicks asks for a rebuild when it is missing.
 */
#include "hud/HUDTaskCompletion.h"

#include <algorithm>
#include <cmath>

#include "core/localization/LocalizationService.h"
#include "match/GameRunner.h"
#include "platform/tween/Tweens.h"

namespace {
float Total(const GameRunner& r) { return static_cast<float>(r.networkObject.totalTasks()); }
float Completed(const GameRunner& r) { return static_cast<float>(r.networkObject.completedTasks()); }
constexpr engine::Color kDisabledTint{0x38 / 255.0f, 0x38 / 255.0f, 0x38 / 255.0f, 1.0f};  // "#383838"
}  // namespace

void HUDTaskCompletion::OnInit() {
    UIComponent::OnInit();
    lasCompletedTasks = 0.0f;
    // The bar gets its own copy of the material, so the floats written later do not reach the
    // shared progressBarMaterial.
    if (ui::Image* bar = progressBar.Get())
        bar->SetMaterial(
            std::make_shared<render::Material>(progressBarMaterial ? *progressBarMaterial : render::Material{}));
}

// The pointer is borrowed from the image and goes stale when OnInit installs a new material, so
// callers fetch it again for each use and check for null.
render::Material* HUDTaskCompletion::BarMaterial() const {
    ui::Image* bar = progressBar.Get();
    return bar && bar->Material() ? bar->Material().get() : nullptr;
}

void HUDTaskCompletion::SetTaskBarValues() {
    OnInit();
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    const float total = Total(*runner);
    const float crew = static_cast<float>(runner->Players().size()) - static_cast<float>(runner->TurncloakCount());
    // There are two ticks per crew member: 40 tasks with 10 players and 2 turncloaks give 40 / (8
    // * 2) = 2.5 tasks per tick. A crew of zero gives 0, which the rest of the code reads as "no
    // ticks".
    tickEvery = crew != 0.0f ? total / (crew * 2.0f) : 0.0f;
    if (!std::isfinite(tickEvery)) tickEvery = 0.0f;
    lasCompletedTasks = Completed(*runner);
    lastRemaingTasks = total - lasCompletedTasks;
    // Must be stored before SetProgressValue runs, since the fill amount divides by it.
    lastTotalTasks = total;
    if (render::Material* m = BarMaterial()) {
        m->SetFloat("_TickEvery", tickEvery);
        m->SetFloat("_MaxValue", total);
    }
    // Asking for a value only with a positive tick keeps SnapToTicks from calling back into this
    // method without end.
    SetProgressValue(tickEvery > 0.0f ? GetTaskBarValue(lasCompletedTasks) : 0.0f);
    const bool disabled = runner->GetTaskProgressType() == TaskProgressType::Disable;
    const engine::Color tint = disabled ? kDisabledTint : engine::Color::White();
    // The tint keeps the art's own colour, as a white tint of a sprite does.
    if (ui::Image* frame = progressContainer.Get()) frame->tint = tint;
    if (ui::Image* icon = taskIcon.Get()) icon->tint = tint;
    if (disabled) SetProgressValue(0.0f);
    SetTotalTaskEntry();
}

void HUDTaskCompletion::OnReset() {
    currentValue = 0.0f;
    lasCompletedTasks = 0.0f;
    if (render::Material* m = BarMaterial()) m->SetFloat("_Current", 0.0f);
}

float HUDTaskCompletion::GetTaskBarValue(float completed) {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return 0.0f;
    if (runner->GetTaskProgressType() == TaskProgressType::Snap) return SnapToTicks(completed);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    return std::clamp(completed, 0.0f, std::max(0.0f, Total(*runner)));
}

float HUDTaskCompletion::SnapToTicks(float completed) {
    if (tickEvery <= 0.0f) SetTaskBarValues();
    if (tickEvery <= 0.0f) return 0.0f;
    // Rounds down to a whole tick: with ticks of 2.5, 6 completed tasks give floor(2.4) * 2.5 = 5,
    // and the bar moves again at 8, to 7.5.
    return std::floor(completed / tickEvery) * tickEvery;
}

void HUDTaskCompletion::SetProgressValue(float value) {
    currentValue = value;
    if (render::Material* m = BarMaterial()) m->SetFloat("_Current", value);
    // The stand-in renderer has no bar shader: the fill amount draws the same share.
    if (ui::Image* bar = progressBar.Get(); bar && lastTotalTasks > 0.0f)
        bar->SetFillAmount(value / lastTotalTasks);
    else if (bar)
        bar->SetFillAmount(0.0f);
}

void HUDTaskCompletion::SetTotalTaskEntry() {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    lastRemaingTasks = Total(*runner) - lasCompletedTasks;
    ui::Text* label = taskEntry.Get();
    if (!label) return;
    if (runner->Mode() == GameMode::Core)
        label->SetText(TranslateOrKey("total_tasks_completed"));
    else if (runner->Mode() == GameMode::HideAndSeek)
        label->SetText(TranslateOrKey("remaining_tasks", lastRemaingTasks));
}

void HUDTaskCompletion::UpdateProgressBar() {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    // Stored before the early return below, so a count that stays within the same tick does not
    // bring OnUpdate back here every frame.
    lasCompletedTasks = Completed(*runner);
    const float target = GetTaskBarValue(lasCompletedTasks);
    if (target == currentValue) return;
    if (progressTween && progressTween->IsActive()) progressTween->Kill(true);
    engine::Ref<HUDTaskCompletion> self(this);
    auto t = tween::To<float>([self] { return self.Get() ? self.Get()->currentValue : 0.0f; },
                              [self](float v) {
                                  if (auto* s = self.Get()) s->SetProgressValue(v);
                              },
                              target, FILL_SECONDS);
    t->SetEase(tween::Ease::Linear);
    // A raw pointer serves for identity only; capturing the shared pointer would make the tween
    // own itself through its callbacks. The comparison keeps an old tween's callback from clearing
    // a newer one.
    const tween::Tween* mine = t.get();
    auto clear = [self, mine] {
        if (auto* s = self.Get(); s && s->progressTween.get() == mine) s->progressTween.reset();
    };
    t->OnComplete(clear);
    t->OnKill(clear);
    progressTween = t;
}

void HUDTaskCompletion::OnUpdate() {
    GameRunner* runner = GameRunner::Current();
    if (!runner || runner->GetTaskProgressType() == TaskProgressType::Disable) return;
    // A rebuild also takes over the completed count, so the bar jumps instead of tweening.
    // Otherwise the label is refreshed once the completed count has moved away from the remaining
    // count last shown.
    if (lastTotalTasks != Total(*runner))
        SetTaskBarValues();
    else if (lastRemaingTasks != lastTotalTasks - lasCompletedTasks)
        SetTotalTaskEntry();
    // With the Meeting setting, new completions wait here until a meeting state begins.
    if (runner->GetTaskProgressType() == TaskProgressType::Meeting &&
        runner->CurrentState() != GameState::MeetingReport && runner->CurrentState() != GameState::MeetingEmergency)
        return;
    if (lasCompletedTasks != Completed(*runner)) UpdateProgressBar();
}
