/*
 * Turns status message events into either a text label or an animator trigger, after the event's
 * optional delay. Plain text is switched off by a timer, while animated text runs a tween sequence
 * whose end callback hides the label. Callbacks that run later hold a Ref to their target and
 * check it before use, because the HUD may be torn down in the meantime.
 */
#include "hud/HUDGameStatusMessage.h"

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"

void HUDGameStatusMessage::OnInit() {
    UIComponent::OnInit();
    if (auto* events = EventManager::Instance()) events->AddListener(this, &HUDGameStatusMessage::OnStatusMessage);
    if (UIComponent* anim = gameStatusAnimationComponet.Get()) anim->Hide(false);
    SetLabelActive(false);
}

void HUDGameStatusMessage::OnDestroy() {
    UIComponent::OnDestroy();
    if (textLabelTween) textLabelTween->Kill(false);
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &HUDGameStatusMessage::OnStatusMessage);
}

void HUDGameStatusMessage::OnStatusMessage(const GameStatusMessageEvent& e) {
    // A positive delay postpones the whole message; zero or less shows it at once. The callback
    // captures the event by value, since the reference is only good for the length of this call.
    if (e.delay > 0.0f) {
        auto* time = TimeManager::Instance();
        if (!time) return;
        engine::Ref<HUDGameStatusMessage> self(this);
        time->Delay(
            [self, e] {
                if (auto* w = self.Get()) w->DisplayMessageEvent(e);
            },
            e.delay);
        return;
    }
    DisplayMessageEvent(e);
}

void HUDGameStatusMessage::DisplayMessageEvent(const GameStatusMessageEvent& e) {
    if (e.isSpriteAnimation)
        DisplayAnimationMessage(e.message, e.displayTime);
    else
        DisplayTextMessage(e.message, e.displayTime, e.animate);
}

void HUDGameStatusMessage::DisplayAnimationMessage(const std::string& animName, float displayTime) {
    UIComponent* anim = gameStatusAnimationComponet.Get();
    if (!anim) return;
    anim->Show(false);
    gameStatusAnimatorTrigger = animName;
    if (animation::Animator* animator = gameStatusAnimator.Get()) animator->SetTrigger(animName);
    if (auto* time = TimeManager::Instance()) {
        engine::Ref<UIComponent> target(anim);
        time->Delay(
            [target] {
                if (auto* a = target.Get()) a->Hide(false);
            },
            displayTime);
    }
}

void HUDGameStatusMessage::DisplayTextMessage(const std::string& text, float displayTime, bool animate) {
    ui::Text* label = gameStatusLabel.Get();
    if (!label) return;
    label->SetText(text);
    // The animated path returns early because its sequence hides the label itself; the timer below
    // serves the static text only.
    if (animate) {
        AnimateTextMessage(displayTime);
        return;
    }
    SetLabelActive(true);
    if (auto* time = TimeManager::Instance()) {
        engine::Ref<HUDGameStatusMessage> self(this);
        time->Delay(
            [self] {
                if (auto* w = self.Get()) w->SetLabelActive(false);
            },
            displayTime);
    }
}

void HUDGameStatusMessage::AnimateTextMessage(float displayTime) {
    // Stops a pop that is still running, so that two sequences don't drive the same label's colour
    // and scale.
    if (textLabelTween) textLabelTween->Kill(false);
    ui::Text* label = gameStatusLabel.Get();
    if (!label) return;
    label->color = engine::Color::White().WithAlpha(0.0f);
    engine::Transform* t = &label->GetTransform();
    // The pop starts from a transparent label squashed to zero height, with its full width kept.
    t->SetLocalScale({1, 0, 1});
    engine::Ref<engine::Transform> tr(t);
    // Makes a tween of the Y scale alone: x and z are read back at each step and written
    // unchanged. Getter and setter both test the Ref, so the tween can outlive the label's
    // transform.
    auto scaleY = [tr](float to) {
        return tween::To<float>([tr] { return tr ? tr->LocalScale().y : 0.0f; },
                                [tr](float v) {
                                    if (!tr) return;
                                    auto s = tr->LocalScale();
                                    tr->SetLocalScale({s.x, v, s.z});
                                },
                                to, TEXT_POP_DURATION);
    };
    auto fadeIn = ui::FadeTo(label, 1.0f, TEXT_POP_DURATION);
    auto growIn = scaleY(1.0f);
    auto fadeOut = ui::FadeTo(label, 0.0f, TEXT_POP_DURATION);
    auto shrinkOut = scaleY(0.0f);
    // OutBack runs a little past its end value before settling, which gives the pop its bounce.
    for (auto* tw : {static_cast<tween::Tween*>(fadeIn.get()), static_cast<tween::Tween*>(growIn.get()),
                     static_cast<tween::Tween*>(fadeOut.get()), static_cast<tween::Tween*>(shrinkOut.get())})
        tw->SetEase(tween::Ease::OutBack);
    auto seq = tween::NewSequence();
    // Join runs a tween alongside the one appended before it, so fade and scale move together.
    // displayTime counts only the hold: for 2 seconds the whole run is 0.3 + 2 + 0.3 = 2.6
    // seconds.
    seq->Append(fadeIn).Join(growIn).AppendInterval(displayTime).Append(fadeOut).Join(shrinkOut);
    engine::Ref<HUDGameStatusMessage> self(this);
    auto clean = [self] {
        if (auto* w = self.Get()) w->CleanTextAnimation();
    };
    // A finished pop and an interrupted one end in the same cleanup, which drops the sequence and
    // hides the label.
    seq->OnComplete(clean);
    seq->OnKill(clean);
    textLabelTween = seq;
    SetLabelActive(true);
}

void HUDGameStatusMessage::StopAnimation() {
    animation::Animator* animator = gameStatusAnimator.Get();
    // Looks at the state on animator layer 0. Without an animator there is no state to read, so
    // the call goes straight on to hiding the picture.
    if (animator && std::string(animator->GetCurrentStateInfo(0).name) == "EmptyState") {
        if (textLabelTween) textLabelTween->Kill(false);
        return;
    }
    if (animator) animator->SetTrigger("Empty");
    if (UIComponent* anim = gameStatusAnimationComponet.Get()) anim->Hide(false);
}

void HUDGameStatusMessage::CleanTextAnimation() {
    textLabelTween.reset();
    SetLabelActive(false);
}

void HUDGameStatusMessage::SetLabelActive(bool active) {
    if (ui::Text* label = gameStatusLabel.Get()) label->GetGameObject().SetActive(active);
}
