/*
 * Shows and hides an element, either at once or through tweens chosen by animationType. Show and
 * Hide follow one pattern: initialise if needed, return if the wanted state is already set, flush
 * what still runs, flip isVisible, call the first hook, then animate. Because isVisible flips at
 * the start, it tells the requested state and not what is on screen. The tweens and the delayed
 * closing hook go into runningAnimations, which the next Show, Hide or SetAlpha flushes before it
 * starts its own.
 */
#include "ui/UIComponent.h"

#include "core/input/PointerOverUi.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"

using engine::Ref;
using engine::Vector3;

namespace {

float ScreenHeight() { return static_cast<float>(input::Input::Current().ScreenHeight()); }

std::shared_ptr<tween::ValueTween<Vector3>> MoveAnchored(ui::RectTransform* rt, Vector3 to, float duration) {
    return ui::AnchorPos3DTo(rt, to, duration);
}

}  // namespace

void UIComponent::Init() {
    if (HasInitialized()) return;
    rectTransform = ui::GetRectTransform(*this);
    canvasGroup = GetGameObject().GetComponent<ui::CanvasGroup>();
    // Set before OnInit, so an override that calls Show or Hide does not enter Init again.
    hasInitialized = true;
    isVisible = GetGameObject().ActiveSelf();
    // The canvas group's starting alpha becomes the level that later fades aim for: a group at 0.8
    // fades in from 0 to 0.8.
    if (ui::CanvasGroup* cg = canvasGroup.Get()) alpha = cg->GetAlpha();
    OnInit();
}

void UIComponent::SetCanvasAlpha(float a) {
    if (ui::CanvasGroup* cg = canvasGroup.Get()) cg->SetAlpha(a);
}

// Gives nullptr without a canvas group, so callers test the result before using it.
std::shared_ptr<tween::ValueTween<float>> UIComponent::FadeCanvas(float to, float duration) {
    ui::CanvasGroup* cg = canvasGroup.Get();
    if (!cg) return nullptr;
    return ui::FadeTo(cg, to, duration);
}

// A separate delayed call, not a tween's completion action, carries the hook: a flush completes
// tweens, and would then fire a hook that it has to drop. The reference covers an element
// destroyed before the delay ends.
tween::TweenPtr UIComponent::Notify(void (UIComponent::*hook)()) {
    Ref<UIComponent> self(this);
    return tween::DelayedCall(animationDuration, [self, hook] {
        if (UIComponent* c = self.Get()) (c->*hook)();
    });
}

// Example: a pop hide of 0.25 s is interrupted by Show after 0.1 s. The shrink jumps to scale 0
// and its completion action deactivates the object, OnHidden is dropped, and Show then activates
// the object and grows it from 0.
void UIComponent::FlushAnimations() {
    // The list is moved out first, because completion actions run inside the loop and may reach
    // this element again and change runningAnimations.
    auto list = std::move(runningAnimations);
    runningAnimations.clear();
    for (auto& t : list) {
        if (!t || !t->IsActive()) continue;
        if (t->IsDelayedCall())
            t->Kill(false);
        else
            t->Kill(true);
    }
}

void UIComponent::Show(bool skipAnimation) {
    if (!HasInitialized()) Init();
    if (IsVisible()) return;
    FlushAnimations();
    isVisible = true;
    // Runs before activation, so an override can prepare an inactive element before it is seen.
    OnShowing();
    GetGameObject().SetActive(true);
    const bool instant = animationType == AnimationType::None || skipAnimation;
    if (instant) {
        SetCanvasAlpha(alpha);
        OnShown();
        return;
    }
    const float d = animationDuration;
    switch (animationType) {
        case AnimationType::PopInOut: {
            // A pop animates scale alone, so the canvas must be opaque; an earlier instant hide
            // may have left its alpha at 0.
            SetCanvasAlpha(1.0f);
            auto pop = tween::LocalScale(&GetTransform(), targetScale, d);
            pop->From(0.0f).SetEase(tween::Ease::OutBack);
            runningAnimations.push_back(pop);
            break;
        }
        case AnimationType::DropInOut: {
            if (auto fade = FadeCanvas(alpha, d)) {
                fade->From(0.0f);
                runningAnimations.push_back(fade);
            }
            if (ui::RectTransform* rt = rectTransform.Get()) {
                auto drop = MoveAnchored(rt, Vector3::Zero(), d);
                // Enters from one screen height above its resting place: on a screen 1080 high, y
                // runs from 1080 to 0. Hide continues downwards, from 0 to -1080.
                drop->From({0.0f, ScreenHeight(), 0.0f});
                drop->SetEase(tween::Ease::OutSine);
                runningAnimations.push_back(drop);
            }
            break;
        }
        case AnimationType::FadeInOut:
            if (auto fade = FadeCanvas(alpha, d)) {
                fade->From(0.0f);
                runningAnimations.push_back(fade);
            }
            break;
        case AnimationType::None:
            break;
    }
    runningAnimations.push_back(Notify(&UIComponent::OnShown));
}

void UIComponent::Hide(bool skipAnimation) {
    if (!HasInitialized()) Init();
    if (!IsVisible()) return;
    FlushAnimations();
    isVisible = false;
    OnHiding();
    const bool instant = animationType == AnimationType::None || skipAnimation;
    if (instant) {
        SetCanvasAlpha(0.0f);
        GetGameObject().SetActive(false);
        OnHidden();
        return;
    }
    const float d = animationDuration;
    Ref<UIComponent> self(this);
    auto deactivate = [self] {
        if (UIComponent* c = self.Get()) c->GetGameObject().SetActive(false);
    };
    // The one tween whose completion deactivates the object. It must not happen sooner, or the
    // element would vanish before its animation had played.
    tween::TweenPtr carrier;
    switch (animationType) {
        case AnimationType::PopInOut: {
            SetCanvasAlpha(1.0f);
            auto shrink = tween::LocalScale(&GetTransform(), 0.0f, d);
            shrink->SetEase(tween::Ease::InBack);
            carrier = shrink;
            runningAnimations.push_back(shrink);
            break;
        }
        case AnimationType::DropInOut: {
            if (auto fade = FadeCanvas(0.0f, d)) runningAnimations.push_back(fade);
            if (ui::RectTransform* rt = rectTransform.Get()) {
                auto drop = MoveAnchored(rt, {0.0f, -ScreenHeight(), 0.0f}, d);
                drop->SetEase(tween::Ease::InSine);
                // The move is the carrier here, not the fade, so a drop without a canvas group
                // still ends with the object inactive.
                carrier = drop;
                runningAnimations.push_back(drop);
            }
            break;
        }
        case AnimationType::FadeInOut:
            if (auto fade = FadeCanvas(0.0f, d)) {
                carrier = fade;
                runningAnimations.push_back(fade);
            }
            break;
        case AnimationType::None:
            break;
    }
    if (carrier)
        carrier->OnComplete(deactivate);
    else
        deactivate();  // nothing to animate: no canvas group or rect transform
    runningAnimations.push_back(Notify(&UIComponent::OnHidden));
}

// The value is also stored as the target of later fade-ins. Flushing first keeps an older fade
// from writing to the same canvas group as the new one.
void UIComponent::SetAlpha(float value) {
    if (!HasInitialized()) Init();
    FlushAnimations();
    alpha = value;
    if (animationType == AnimationType::None) {
        SetCanvasAlpha(value);
        return;
    }
    if (auto fade = FadeCanvas(value, animationDuration)) runningAnimations.push_back(fade);
}

bool UIComponent::IsPointerOverBlockingObject(engine::Vector2 position) const { return IsPointerOverUiAt(position); }
