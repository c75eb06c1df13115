/*
 * Closes the login prompt and then flies a copy of its login button to a target elsewhere on
 * screen. Both buttons lead to the same Hide call. OnHiding swaps the real button for the copy and
 * moves the copy out of the prompt, and OnHidden starts the flight. When the flight lands,
 * ResetButtons restores the hierarchy, the target gets a small punch and the prompt is
 * deactivated. The copy's starting position and sibling index are recorded once in OnInit, so that
 * must run before any hide.
 */
#include "hud/HUDLoginPrompt.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace {
// Looks at immediate children only. The first child with the name decides the result, which is
// null if it has no Button.
ui::Button* DirectChildButton(engine::Transform& t, const char* name) {
    for (engine::Transform* c : t.Children())
        if (c->GetGameObject().Name() == name) return c->GetGameObject().GetComponent<ui::Button>();
    return nullptr;
}
// Depth-first search that tests a child before going into its own children, so the first match in
// hierarchy order wins.
ui::RectTransform* Descendant(engine::Transform& t, const char* name) {
    for (engine::Transform* c : t.Children()) {
        if (c->GetGameObject().Name() == name) return c->GetGameObject().GetComponent<ui::RectTransform>();
        if (ui::RectTransform* found = Descendant(*c, name)) return found;
    }
    return nullptr;
}
}  // namespace

void HUDLoginPrompt::OnInit() {
    UIComponent::OnInit();
    engine::Transform& t = GetTransform();
    loginButton = DirectChildButton(t, "LoginButton");
    closeButton = DirectChildButton(t, "CloseButton");
    fakeButton = Descendant(t, "FakeButton");
    engine::Ref<HUDLoginPrompt> self(this);
    for (ui::Button* b : {loginButton.Get(), closeButton.Get()})
        if (b)
            b->onClick.AddListener([self] {
                if (HUDLoginPrompt* p = self.Get()) p->OnTriggerClose();
            });
    if (ui::RectTransform* copy = fakeButton.Get()) {
        // Recorded while the copy is still in its original place; ResetButtons puts it back from
        // these two values.
        initialFakeButtonAnchoredPosition = copy->AnchoredPosition();
        initialFakeButtonSiblingIndex = copy->GetSiblingIndex();
    }
}

void HUDLoginPrompt::OnTriggerClose() { Hide(false); }

void HUDLoginPrompt::OnHiding() {
    UIComponent::OnHiding();
    ui::RectTransform* copy = fakeButton.Get();
    if (!copy) return;
    if (ui::Button* login = loginButton.Get()) login->GetGameObject().SetActive(false);
    // Under the prompt's parent, the copy no longer depends on the prompt's own visibility and can
    // stay on screen while the prompt goes away.
    copy->SetParent(GetTransform().Parent());
    copy->GetGameObject().SetActive(true);
}

void HUDLoginPrompt::OnHidden() {
    UIComponent::OnHidden();
    ui::RectTransform* copy = fakeButton.Get();
    engine::Transform* target = toHidePosition.Get();
    if (!copy || !target) {
        // No flight: the buttons are put back at once.
        if (copy) ResetButtons();
        return;
    }
    // Overlay canvases place their elements in screen pixels: the target's world position is
    // its screen point.
    const engine::Vector3 screenPoint = target->Position();
    // The move ends last, which is why the cleanup hangs on it. With animationDuration 0.4, the
    // scale runs from 0 to 0.7 seconds, while the move starts at 0.35, lasts 0.6 and ends at 0.95.
    // In general it finishes 0.25 seconds after the scale.
    auto scale = tween::LocalScale(copy, 0.25f, animationDuration + 0.3f);
    scale->SetEase(tween::Ease::InBack);
    auto move = tween::Move(copy, screenPoint, 0.3f + animationDuration * 0.75f);
    move->SetEase(tween::Ease::InCubic);
    engine::Ref<HUDLoginPrompt> self(this);
    move->OnComplete([self] {
        HUDLoginPrompt* p = self.Get();
        if (!p) return;
        // The flight is ending by itself: nothing left to complete.
        p->fakeButtonAnimation.reset();
        p->ResetButtons();
        if (engine::Transform* t = p->toHidePosition.Get())
            tween::PunchScale(t, {0.3f, 0.3f, 0.3f}, p->animationDuration, 0, 0.2f);
        p->GetGameObject().SetActive(false);
    });
    auto seq = tween::NewSequence();
    seq->Insert(0, scale);
    seq->Insert(0.25f + animationDuration * 0.25f, move);
    fakeButtonAnimation = seq;
}

// Safe to repeat, as it sets fixed values. The parent is restored first because local scale,
// anchored position and sibling index all relate to the current parent.
void HUDLoginPrompt::ResetButtons() {
    if (ui::Button* login = loginButton.Get()) login->GetGameObject().SetActive(true);
    if (ui::RectTransform* copy = fakeButton.Get()) {
        copy->SetParent(&GetTransform());
        copy->SetLocalScale({1, 1, 1});
        copy->SetAnchoredPosition(initialFakeButtonAnchoredPosition);
        copy->SetSiblingIndex(initialFakeButtonSiblingIndex);
        copy->GetGameObject().SetActive(false);
    }
    if (tween::SequencePtr running = fakeButtonAnimation) {
        // The field is cleared before the kill. Completing the sequence can run the move's
        // callback, which calls this method again, and the empty field stops a second kill.
        fakeButtonAnimation.reset();
        if (running->IsActive()) running->Kill(true);
    }
}
