/*
 * Plays a matching game between draggable props and pictures shown one at a time. OnSetup collects
 * both and subscribes to the props, and ResetTask restores them on each opening and presents the
 * first picture. A release or a snap leads to Match, whose fade ends by presenting another picture
 * or completing the task. The prop, kind and listener lists share one index, and PresentItem uses
 * a prop's index to choose the picture, so the two containers must keep the same order.
 */
#include "minigames/theater/TheaterTaskWidget.h"

#include "core/HapticsService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

void TheaterTaskWidget::OnSetup() {
    LocalTaskWidget::OnSetup();
    engine::Ref<TheaterTaskWidget> self(this);
    if (auto* props = draggeablesContainer.Get())
        for (auto* child : props->Children()) {
            auto* prop = child->GetGameObject().GetComponent<HUDDraggeableItem>();
            // A child without the drag component is skipped before any list grows, so the lists
            // stay in step.
            if (!prop) continue;
            prop->Initialize();
            prop->SetSnapTarget(presentedPosition.Get(), distanceTreshold);
            draggeables.emplace_back(prop);
            const int release = prop->AddOnRelease([self](HUDDraggeableItem& p) {
                if (auto* w = self.Get()) w->OnDraggeableRelease(p);
            });
            const int snap = prop->AddOnSnapPositionReached([self](HUDDraggeableItem& p) {
                if (auto* w = self.Get()) w->OnSnapPositionReached(p);
            });
            listeners_.emplace_back(release, snap);
            // An entry is added even when the child has no HUDTheaterItem; the empty reference
            // keeps the indices aligned and matches no picture.
            draggeableItems.emplace_back(child->GetGameObject().GetComponent<HUDTheaterItem>());
        }
    if (auto* pictures = presentedContainer.Get())
        for (auto* child : pictures->Children())
            if (auto* picture = child->GetGameObject().GetComponent<HUDTheaterItem>()) {
                picture->Init();
                presentedItems.emplace_back(picture);
            }
}

void TheaterTaskWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    // The props hold callbacks that were registered under these ids, so each pair is removed from
    // the prop it came from.
    for (size_t i = 0; i < draggeables.size() && i < listeners_.size(); ++i)
        if (auto* prop = draggeables[i].Get()) {
            prop->RemoveOnRelease(listeners_[i].first);
            prop->RemoveOnSnapPositionReached(listeners_[i].second);
        }
    listeners_.clear();
}

void TheaterTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    ResetTask();
}

void TheaterTaskWidget::Hide(bool skipAnimation) {
    LocalTaskWidget::Hide(skipAnimation);
    TryKillCurrentSequence();
}

void TheaterTaskWidget::TryKillCurrentSequence() {
    // The member is emptied before the kill, so a completion handler that leads back here finds
    // nothing to kill twice.
    auto running = std::move(currentSequence);
    currentSequence.reset();
    // Killing with true completes the fade, so its OnComplete still switches off the matched pair
    // and moves the game on.
    if (running && running->IsActive()) running->Kill(true);
}

void TheaterTaskWidget::ResetTask() {
    solvedItems = 0;
    // A slide left from the last visit would carry its picture back onto the stage.
    if (presentTween_ && presentTween_->IsActive()) presentTween_->Kill(false);
    presentTween_.reset();
    for (auto& p : presentedItems)
        if (auto* picture = p.Get()) {
            picture->ReturnToInitialPosition();
            // Match leaves its pair inactive and fully faded, so a new visit has to restore both
            // the active state and the opacity.
            picture->GetGameObject().SetActive(true);
            if (auto* group = picture->GetImage()) group->alpha = 1;
        }
    for (auto& d : draggeables)
        if (auto* prop = d.Get()) {
            prop->GetGameObject().SetActive(true);
            prop->SetCanDrag(true);
            prop->ReturnToInitialPosition(false);
            if (auto* image = prop->GetImage()) image->SetAlpha(1);
        }
    if (auto* vfx = hitVFX.Get()) vfx->SetActive(false);
    // Presenting comes last because the choice is made among active props, and the loop above has
    // just switched them on.
    PresentItem();
}

void TheaterTaskWidget::PresentItem() {
    if (draggeables.empty()) return;
    auto& random = GetEngine().GetRandom();
    const int count = static_cast<int>(draggeables.size());
    auto inactive = [&](int i) {
        auto* prop = draggeables[static_cast<size_t>(i)].Get();
        // A prop that no longer exists counts as inactive, the same as one already matched.
        return !prop || !prop->GetGameObject().ActiveSelf();
    };
    int r = random.Range(0, count);
    if (IsVisible()) {
        bool anyActive = false;
        // This check keeps the redraw below from looping forever when no prop is left. With props
        // 0 and 2 of four matched, a draw of 0 is repeated until it gives 1 or 3.
        for (int i = 0; i < count; ++i) anyActive |= !inactive(i);
        while (anyActive && inactive(r)) r = random.Range(0, count);
    }
    if (static_cast<size_t>(r) >= presentedItems.size()) return;
    currentPresentedItem = presentedItems[static_cast<size_t>(r)];
    auto* picture = currentPresentedItem.Get();
    auto* stage = presentedPosition.Get();
    if (picture && stage && picture->GetRectTransform())
        presentTween_ = ui::AnchorPosTo(picture->GetRectTransform(), stage->AnchoredPosition(), 1.0f);
}

int TheaterTaskWidget::IndexOf(const HUDDraggeableItem& prop) const {
    for (size_t i = 0; i < draggeables.size(); ++i)
        if (draggeables[i].Get() == &prop) return static_cast<int>(i);
    return -1;
}

bool TheaterTaskWidget::SameKindAsPresented(const HUDDraggeableItem& prop) const {
    const int i = IndexOf(prop);
    auto* picture = currentPresentedItem.Get();
    // The sign is tested before the cast, as IndexOf gives -1 for an unknown prop and that would
    // turn into a huge index.
    if (i < 0 || static_cast<size_t>(i) >= draggeableItems.size() || !picture) return false;
    auto* kind = draggeableItems[static_cast<size_t>(i)].Get();
    return kind && kind->GetType() == picture->GetType();
}

bool TheaterTaskWidget::CloseToPresented(const HUDDraggeableItem& prop) const {
    auto* picture = currentPresentedItem.Get();
    if (!picture) return false;
    const engine::Vector3 d = prop.GetTransform().Position() - picture->GetTransform().Position();
    // The limit is inclusive: an offset of (12, 16, 0) has length 20 and still counts at the
    // default threshold. The picture's current position is used, also while it is sliding in.
    return d.Magnitude() <= distanceTreshold;
}

void TheaterTaskWidget::OnDraggeableRelease(HUDDraggeableItem& prop) {
    // A fade still running is finished first, so the prop is compared with the picture that
    // follows it and not with the one already matched.
    TryKillCurrentSequence();
    if (SameKindAsPresented(prop) && CloseToPresented(prop)) {
        Match(prop);
        PlayHaptic(haptics::HapticType::MediumImpact);
    } else {
        prop.ReturnToInitialPosition(true);
    }
}

void TheaterTaskWidget::OnSnapPositionReached(HUDDraggeableItem& prop) {
    TryKillCurrentSequence();
    // The kind is tested before snapping, so a wrong prop is not pulled onto the stage.
    if (!SameKindAsPresented(prop)) return;
    prop.SnapToSnapPosition();
    if (CloseToPresented(prop)) Match(prop);
}

void TheaterTaskWidget::Match(HUDDraggeableItem& prop) {
    ++solvedItems;
    // Dragging is locked at once, since the prop stays visible and active for the 0.75 s of the
    // fade.
    prop.SetCanDrag(false);
    TaskSound::Play(MATCH_SFX);
    TaskSound::Play(STEP_SFX);
    if (auto* vfx = hitVFX.Get()) {
        // Switching off and on again restarts the effect when it is still active from the previous
        // match.
        vfx->SetActive(false);
        vfx->SetActive(true);
    }
    auto* picture = currentPresentedItem.Get();
    auto seq = tween::NewSequence();
    if (auto* image = prop.GetImage()) seq->Join(ui::FadeTo(image, 0.0f, 0.75f));
    if (picture && picture->GetImage()) seq->Join(ui::FadeTo(picture->GetImage(), 0.0f, 0.75f));
    engine::Ref<TheaterTaskWidget> self(this);
    // The sequence can outlive these objects, so the handler holds references that it checks and
    // no bare pointers.
    engine::Ref<HUDDraggeableItem> matched(&prop);
    engine::Ref<HUDTheaterItem> shown(picture);
    seq->OnComplete([self, matched, shown] {
        // Both are switched off before PresentItem is called, or the matched prop could be drawn
        // again.
        if (auto* p = matched.Get()) p->GetGameObject().SetActive(false);
        if (auto* s = shown.Get()) s->GetGameObject().SetActive(false);
        auto* w = self.Get();
        if (!w) return;
        // With four props, the third match presents another picture and the fourth completes the
        // task.
        if (w->solvedItems < static_cast<int>(w->draggeables.size()))
            w->PresentItem();
        else
            w->CompletedTask();
    });
    currentSequence = seq;
}
