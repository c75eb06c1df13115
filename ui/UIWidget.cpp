/*
 * Runs a widget's show and hide, with one delay deciding when both parts are done. Show and Hide
 * flip isVisible at the start, start the parts, then call OnShown or OnHidden at once if nothing
 * animates, or from a delayed call kept in runningAnimations. A new transition flushes that list
 * before it begins.
 */
#include "ui/UIWidget.h"

#include <algorithm>

#include "core/input/PointerOverUi.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void UIWidget::Init() {
    if (HasInitialized()) return;
    rectTransform = ui::GetRectTransform(*this);
    // Set before OnInit, so a Show or Hide called from there does not run Init again.
    hasInitialized = true;
    isVisible = GetGameObject().ActiveSelf() && startVisible;
    OnInit();
}

void UIWidget::Reset() {
    // OnStart calls this, and a Show made earlier in the same frame must survive it; OnUpdate
    // clears the flag.
    if (startVisible || wasShownThisFrame) return;
    GetGameObject().SetActive(false);
    if (UIComponent* b = background.Get()) b->Hide(true);
    if (UIComponent* c = content.Get()) c->Hide(true);
}

void UIWidget::FlushAnimations() {
    // Moved out first, so a transition started by a callback adds to the emptied field and not to
    // the vector being looped over.
    auto list = std::move(runningAnimations);
    runningAnimations.clear();
    for (auto& t : list)
        if (t && t->IsActive()) t->Kill(true);
}

float UIWidget::PartDelay(const UIComponent* part, bool skipAnimation, float delay) const {
    // The slower part wins: a 0.2 s background and a 0.5 s content give 0.5.
    if (part->animationType != UIComponent::AnimationType::None && !skipAnimation)
        return std::max(delay, part->animationDuration);
    return delay;
}

void UIWidget::Show(bool skipAnimation) {
    wasShownThisFrame = true;
    if (!HasInitialized()) Init();
    if (IsVisible()) return;
    // Must precede SetActive(true), because a pending hide's callback deactivates the object.
    FlushAnimations();
    isVisible = true;
    OnShowing();
    GetGameObject().SetActive(true);
    float delay = 0.0f;
    if (UIComponent* b = background.Get()) {
        delay = PartDelay(b, skipAnimation, std::max(0.0f, delay));
        b->Show(skipAnimation);
    }
    if (UIComponent* c = content.Get()) {
        delay = PartDelay(c, skipAnimation, delay);
        c->Show(skipAnimation);
    }
    if (delay > 0.0f) {
        engine::Ref<UIWidget> self(this);
        runningAnimations.push_back(tween::DelayedCall(delay, [self] {
            if (UIWidget* w = self.Get()) w->OnShown();
        }));
    } else {
        OnShown();
    }
}

void UIWidget::Hide(bool skipAnimation) {
    if (!HasInitialized()) Init();
    if (!IsVisible()) return;
    FlushAnimations();
    isVisible = false;
    OnHiding();
    float delay = 0.0f;
    if (UIComponent* b = background.Get()) {
        delay = PartDelay(b, skipAnimation, delay);
        b->Hide(skipAnimation);
    }
    if (UIComponent* c = content.Get()) {
        delay = PartDelay(c, skipAnimation, delay);
        c->Hide(skipAnimation);
    }
    // The object stays active until the delay ends, or the parts' hide animations would be cut
    // short.
    if (delay > 0.0f) {
        engine::Ref<UIWidget> self(this);
        runningAnimations.push_back(tween::DelayedCall(delay, [self] {
            if (UIWidget* w = self.Get()) {
                w->GetGameObject().SetActive(false);
                w->OnHidden();
            }
        }));
    } else {
        GetGameObject().SetActive(false);
        OnHidden();
    }
}

void UIWidget::OnDestroy() {
    auto list = std::move(runningAnimations);
    runningAnimations.clear();
    for (auto& t : list)
        if (t && t->IsActive()) t->Kill(false);
}

bool UIWidget::IsPointerOverBlockingObject(engine::Vector2 position) const { return IsPointerOverUiAt(position); }
