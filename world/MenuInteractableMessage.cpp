/*
 * Shows a translated prompt while its interactable has the action highlight, and hides it when
 * that highlight or the range highlight ends. Initialize subscribes to both callback lists; the
 * callbacks lead to ShowText and HideText, which use isMessageVisible to ignore repeats and
 * Animate to scale and fade the text. Disabling or destroying the component stops the tweens and
 * removes its callbacks.
 */
#include "world/MenuInteractableMessage.h"

#include "core/localization/LocalizationService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/TextRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "world/InteractableObject.h"

namespace {
// Marks the callbacks this prompt added, so that only they are removed.
struct PromptCallback {
    // Checked on every call, so a callback that outlives its prompt does nothing.
    engine::Ref<MenuInteractableMessage> owner;
    bool action = false;
    void operator()(InteractableActor& actor, bool active) const {
        if (MenuInteractableMessage* m = owner.Get())
            action ? m->OnActionHighlight(actor, active) : m->OnRangeHighlight(actor, active);
    }
};
}  // namespace

void MenuInteractableMessage::OnCreate() {
    Initialize();
    HideText();
}

void MenuInteractableMessage::Initialize() {
    // Both OnCreate and ShowText come through here, as may a builder; without this guard each call
    // would add another pair of callbacks.
    if (isInitialized) return;
    isInitialized = true;
    if (!interactableObject) interactableObject = GetGameObject().GetComponent<InteractableObject>();
    if (InteractableObject* o = interactableObject.Get()) {
        o->onRangeHighlight.push_back(PromptCallback{engine::Ref<MenuInteractableMessage>(this), false});
        o->onActionHighlight.push_back(PromptCallback{engine::Ref<MenuInteractableMessage>(this), true});
        subscribed_ = true;
    }
    ApplyText();
    // Must be read before the first animation, which sets the scale to zero when showing; ShowText
    // grows back to this value.
    if (render::TextRenderer* t = promptText.Get()) initialScale = t->GetTransform().LocalScale();
}

void MenuInteractableMessage::ApplyText() {
    render::TextRenderer* t = promptText.Get();
    if (!t) return;
    LocalizationService* l = LocalizationService::HasInstance() ? LocalizationService::Instance() : nullptr;
    // Without a localization service the raw message is displayed.
    t->text = l ? l->Translate(message) : message;
}

void MenuInteractableMessage::OnRangeHighlight(InteractableActor&, bool active) {
    // Entering range alone shows nothing; the prompt waits for the action highlight.
    if (!active) HideText();
}

void MenuInteractableMessage::OnActionHighlight(InteractableActor&, bool active) { active ? ShowText() : HideText(); }

tween::SequencePtr MenuInteractableMessage::Animate(engine::Vector3 fromScale, engine::Vector3 toScale, float fromAlpha,
                                                    float toAlpha, float seconds) {
    render::TextRenderer* text = promptText.Get();
    if (!text) return nullptr;
    engine::Transform* t = &text->GetTransform();
    // Start values are applied at once, so the text doesn't keep its old scale and alpha until the
    // tweens first update.
    t->SetLocalScale(fromScale);
    text->color.a = fromAlpha;
    engine::Ref<render::TextRenderer> ref(text);
    auto scale = tween::LocalScale(t, toScale, seconds);
    scale->SetEase(tween::Ease::OutBack);
    auto alpha = tween::To<float>([fromAlpha] { return fromAlpha; },
                                  [ref](const float& a) {
                                      if (render::TextRenderer* r = ref.Get()) r->color.a = a;
                                  },
                                  toAlpha, seconds);
    auto seq = tween::NewSequence();
    seq->Append(scale);
    // Joined rather than appended, so the fade runs alongside the scaling and both take the same
    // number of seconds.
    seq->Join(alpha);
    return seq;
}

void MenuInteractableMessage::ShowText() {
    Initialize();
    if (isMessageVisible) return;
    // Ends a hide still in progress; otherwise two sequences would write the same scale and alpha.
    ResetTweens();
    isMessageVisible = true;
    // Translated again at each showing, so a changed message or language is picked up.
    ApplyText();
    showSequence = Animate({0, 0, 0}, initialScale, 0, 1, kShowSeconds);
}

void MenuInteractableMessage::HideText() {
    if (!isMessageVisible) return;
    ResetTweens();
    isMessageVisible = false;
    hideSequence = Animate(initialScale, {0, 0, 0}, 1, 0, kHideSeconds);
}

void MenuInteractableMessage::ResetTweens() {
    for (tween::SequencePtr* s : {&showSequence, &hideSequence}) {
        if (*s) (*s)->Kill(true);
        s->reset();
    }
}

void MenuInteractableMessage::RemoveInteractableObjectListeners() {
    if (!subscribed_) return;
    // Cleared first so that OnDestroy, following OnDisable, finds nothing left to remove.
    subscribed_ = false;
    InteractableObject* o = interactableObject.Get();
    if (!o) return;
    auto mine = [this](const InteractableObject::HighlightCallback& cb) {
        // target returns null for a callable of another type, so other listeners on the shared
        // lists stay. Prompt callbacks whose owner is gone are removed along with this one's.
        const PromptCallback* p = cb.target<PromptCallback>();
        return p && (!p->owner || p->owner.Get() == this);
    };
    std::erase_if(o->onRangeHighlight, mine);
    std::erase_if(o->onActionHighlight, mine);
}

void MenuInteractableMessage::OnDisable() {
    ResetTweens();
    RemoveInteractableObjectListeners();
}

void MenuInteractableMessage::OnDestroy() {
    ResetTweens();
    RemoveInteractableObjectListeners();
}
