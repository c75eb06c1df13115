/*
 * Each frame OnUpdate compares the head's x with targetPosition, which OnShown picks at random,
 * and sets fillMultiplier to 1 or -1 before UpdateFill hands over to the base class. Changes of
 * isAligned start the animations: gaining alignment starts the shake, losing it returns to the
 * idle bob. Both animations share mineralRockSequence, so each kills the running one before it
 * starts. OnSetup has to run first, because it finds the parts by name and records the rock's
 * resting position.
 */
#include "minigames/mineralsynth/MineralSynthTaskWidget.h"

#include <cmath>

#include "minigames/pieces/NamedChild.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

void MineralSynthTaskWidget::OnSetup() {
    SolarRefuelTaskWidget::OnSetup();
    engine::Transform& self = GetTransform();
    bottomMachine = NamedChild::Component<ui::RectTransform>(self, "BottomMachine");
    bottomMachineGroup = NamedChild::Component<ui::CanvasGroup>(self, "BottomMachine");
    rockImage = NamedChild::Component<ui::Image>(self, "Rock");
    darkFX = NamedChild::Component<ui::Image>(self, "darkFX");
    // The cast gives null when the panel is not a HUDMineralSynthMachine; OnShown then stops early
    // and OnUpdate counts the head as unaligned.
    topMachine = engine::Ref<HUDMineralSynthMachine>(dynamic_cast<HUDMineralSynthMachine*>(solarPanel.Get()));
    // Both animations measure their heights from this stored position, so interrupting a bob
    // halfway does not shift the rock's reference height.
    if (auto* rock = rockImage.Get()) rockInitialPosition = rock->GetTransform().Position();
}

void MineralSynthTaskWidget::ShowMineral(bool mineral) {
    ui::Image* rock = rockImage.Get();
    if (!rock) return;
    engine::Transform& t = rock->GetTransform();
    // Children are picked by index: the template adds RawRock first and Mineral second, and
    // reordering them there would swap the pictures.
    if (t.ChildCount() > 0) t.GetChild(0)->GetGameObject().SetActive(!mineral);
    if (t.ChildCount() > 1) t.GetChild(1)->GetGameObject().SetActive(mineral);
}

void MineralSynthTaskWidget::Recolor(bool recolor) {
    for (auto& ref : imagesRecolor)
        if (auto* r = ref.Get()) recolor ? r->SetRecolorImage() : r->SetDefaultImage();
}

void MineralSynthTaskWidget::SetShine(bool on) {
    if (auto* s = shine.Get()) s->SetActive(on);
}

void MineralSynthTaskWidget::SetDark(float alpha) {
    if (auto* d = darkFX.Get()) d->SetAlpha(alpha);
}

void MineralSynthTaskWidget::ResetTask() {
    SolarRefuelTaskWidget::ResetTask();
    Recolor(false);
    ShowMineral(false);
    if (auto* g = bottomMachineGroup.Get()) g->SetAlpha(0);
    isAligned = false;
    SetShine(false);
}

void MineralSynthTaskWidget::OnShown() {
    SolarRefuelTaskWidget::OnShown();
    HUDMineralSynthMachine* head = topMachine.Get();
    if (!head) return;
    const engine::Vector2 bounds = head->GetMovementBounds();
    // The lower limit keeps a head resting at the left end out of alignment: with bounds 100 to
    // 1000 and a threshold of 20, the target lies between 140 and 1000.
    targetPosition = GetEngine().GetRandom().Range(bounds.x + 2 * fillTreshold, bounds.y);
    if (auto* bottom = bottomMachine.Get()) {
        // SetPosition also forces the world y to 0, so the next line keeps the resulting anchored
        // x and puts the anchored y back to 0.
        bottom->GetTransform().SetPosition({targetPosition, 0, 0});
        bottom->SetAnchoredPosition({bottom->AnchoredPosition().x, 0});
    }
    if (auto* rock = rockImage.Get()) {
        if (auto* rt = rock->GetRectTransform()) rt->SetAnchoredPosition({0, 0});
        rock->GetGameObject().SetActive(true);
    }
    if (auto* g = bottomMachineGroup.Get()) {
        g->SetAlpha(0);
        ui::FadeTo(g, 1, 0.1f);
    }
    OnIdleAnim();
}

void MineralSynthTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    if (alreadyFilled) return;
    HUDMineralSynthMachine* head = topMachine.Get();
    // A missing head yields exactly the threshold, which fails the strict comparison below and so
    // counts as unaligned.
    const float d = head ? std::fabs(head->GetTransform().Position().x - targetPosition) : fillTreshold;
    if (d < fillTreshold) {
        // Only the frame that gains alignment stamps the time and starts the animation; repeating
        // this every frame would keep pushing the start delay back.
        if (!isAligned) {
            alignedAt = Now();
            OnStartFillAnimation();
        }
        fillMultiplier = 1;
        isAligned = true;
    } else {
        if (isAligned) {
            if (head) head->CloseMidPart(timeToStart);
            OnIdleAnim();
        }
        fillMultiplier = -1;
        isAligned = false;
        SetDark(0);
    }
    UpdateFill();
}

void MineralSynthTaskWidget::UpdateFill() {
    // With alignedAt 10 and timeToStart 0.3 the bar stands still until 10.3, even if alignment is
    // lost at 10.1; after that it moves in the direction of fillMultiplier.
    if (Now() < alignedAt + timeToStart) return;
    Recolor(isAligned);
    if (isAligned) SetShine(true);
    SolarRefuelTaskWidget::UpdateFill();
}

void MineralSynthTaskWidget::OnCompletedTask() {
    // OnUpdate returns early once this is set, so a finished task no longer reacts to the head's
    // position.
    alreadyFilled = true;
    HUDMineralSynthMachine* head = topMachine.Get();
    if (head) head->SetCanDrag(false);
    StopFillSound();
    ShowMineral(true);
    SetShine(false);
    if (head) {
        head->CloseMidPart(timeToStart);
        head->DisableParticles();
    }
    OnIdleAnim();
    SetDark(0);
    Recolor(false);
    TaskSound::Play(ROCK_DONE_SFX);
    CompletedTask();
}

void MineralSynthTaskWidget::KillRockSequence() {
    auto running = mineralRockSequence;
    // The member is cleared before Kill, so the sequence's own OnKill callback finds nothing left
    // to reset; the local copy keeps the sequence alive meanwhile.
    mineralRockSequence.reset();
    if (running && running->IsActive()) running->Kill(false);
}

void MineralSynthTaskWidget::StartRockSequence(const tween::SequencePtr& s) {
    mineralRockSequence = s;
    // The callback is stored inside the sequence, so a strong pointer here would make it own
    // itself. The comparison in the callback keeps an older sequence from clearing a newer one.
    std::weak_ptr<tween::Sequence> weak = s;
    engine::Ref<MineralSynthTaskWidget> self(this);
    s->OnKill([self, weak] {
        auto* w = self.Get();
        if (w && w->mineralRockSequence == weak.lock()) w->mineralRockSequence.reset();
    });
}

void MineralSynthTaskWidget::OnIdleAnim() {
    KillRockSequence();
    ui::Image* rock = rockImage.Get();
    if (!rock) return;
    auto s = tween::NewSequence();
    auto bob = tween::MoveY(&rock->GetTransform(), rockInitialPosition.y + 35, 1.5f);
    bob->SetEase(tween::Ease::InOutSine);
    s->Append(bob);
    s->SetLoops(-1, tween::LoopType::Yoyo);
    StartRockSequence(s);
}

void MineralSynthTaskWidget::OnStartFillAnimation() {
    if (auto* head = topMachine.Get()) head->OpenMidPart(timeToStart);
    KillRockSequence();
    ui::Image* rock = rockImage.Get();
    if (!rock) return;
    engine::Transform* t = &rock->GetTransform();
    // This is the time a full bar takes: a fillSpeed of 0.25 gives 4 seconds, and the flicker
    // below then gets 26 loops of 0.15 seconds.
    const float f = fillSpeed > 0 ? 1 / fillSpeed : 0;
    auto s = tween::NewSequence();
    s->Append(tween::MoveY(t, rockInitialPosition.y, timeToStart));
    // The shake is appended after the move back to the resting height, and the punch and flicker
    // join it, so all three start together once timeToStart is over.
    s->Append(tween::ShakeRotation(t, f, {0, 0, 10}, 30, 45));
    s->Join(tween::PunchPosition(t, {2.5f, 0, 0}, f, 10, 1));
    if (auto* dark = darkFX.Get()) {
        dark->SetAlpha(0);
        auto flicker = ui::FadeTo(dark, 0.33f, 0.15f);
        flicker->SetLoops(static_cast<int>(f / 0.15f), tween::LoopType::Yoyo);
        s->Join(flicker);
    }
    StartRockSequence(s);
}

void MineralSynthTaskWidget::OnClose() {
    SolarRefuelTaskWidget::OnClose();
    // The idle bob loops without end, so it has to be killed here.
    KillRockSequence();
}

void MineralSynthTaskWidget::OnDestroy() {
    SolarRefuelTaskWidget::OnDestroy();
    KillRockSequence();
}
