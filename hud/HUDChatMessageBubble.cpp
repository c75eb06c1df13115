#include "hud/HUDChatMessageBubble.h"

#include <cctype>
#include <cmath>

#include "core/TransformExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}
}  // namespace

void HUDChatMessageBubble::Init() {
    if (initialized) return;
    initialized = true;
    bubbleRender = GetGameObject().GetComponent<render::SpriteRenderer>();
    if (engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), "Text"))
        messageText = t->GetGameObject().GetComponent<render::TextRenderer>();
    bubbleInitialPosition = GetTransform().LocalPosition();
}

const std::string& HUDChatMessageBubble::Message() const {
    static const std::string empty;
    return messageText.Get() ? messageText->text : empty;
}

void HUDChatMessageBubble::SetMessage(const std::string& message) {
    Init();
    std::string text = message;
    if (text.size() > MAX_LENGTH) text = Trim(text.substr(0, MAX_LENGTH));
    if (render::TextRenderer* t = messageText.Get()) t->text = text;
    isDirty = true;
}

void HUDChatMessageBubble::SetDirectionAndOffsset(float offset, float direction) {
    Init();
    if (!bubbleRender.Get()) return;
    messageOffset = offset * direction;
    messageDirection = direction;
    bubbleRender->flipX = direction > 0;
    isDirty = true;
}

void HUDChatMessageBubble::OnUpdate() { UpdateLayout(); }

void HUDChatMessageBubble::UpdateLayout() {
    if (!isDirty) return;
    render::TextRenderer* t = messageText.Get();
    const float w = t ? std::max(t->RenderedWidth(), 0.1f) : 0.0f;
    const float h = t ? std::max(t->RenderedHeight(), t->lineHeight) : 0.0f;
    if (render::SpriteRenderer* s = bubbleRender.Get()) s->size = {w + 1.0f, h + 1.0f};
    const float side = messageDirection >= 0 ? 1.0f : -1.0f;
    GetTransform().SetLocalPosition(
        {messageOffset + side * w * 0.45f, bubbleInitialPosition.y, bubbleInitialPosition.z + h * 0.55f});
    isDirty = false;
}

void HUDChatMessageBubble::KillAnimation() {
    if (animationSequence && animationSequence->IsActive()) animationSequence->Kill(false);
    animationSequence.reset();
    GetGameObject().SetActive(false);
}

void HUDChatMessageBubble::Animate() {
    KillAnimation();
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
    animationSequence = GetAnimatioSequence();
    if (!animationSequence) return;
    engine::Ref<HUDChatMessageBubble> self(this);
    const tween::Tween* mine = animationSequence.get();
    auto end = [self, mine] {
        if (auto* b = self.Get(); b && b->animationSequence.get() == mine) b->OnAnimationEnd();
    };
    animationSequence->OnComplete(end);
    animationSequence->OnKill(end);
}

tween::SequencePtr HUDChatMessageBubble::GetAnimatioSequence() {
    engine::Ref<HUDChatMessageBubble> self(this);
    auto alpha = [self](float a) {
        if (auto* b = self.Get()) {
            if (auto* s = b->bubbleRender.Get()) s->color.a = a;
            if (auto* t = b->messageText.Get()) t->color.a = a;
        }
    };
    auto seq = tween::NewSequence();
    auto in = tween::To<float>([] { return 0.0f; }, alpha, 1.0f, 0.25f);
    in->From(0.0f);
    seq->Append(in);
    seq->AppendInterval(animDuration);
    auto out = tween::To<float>([] { return 1.0f; }, alpha, 0.0f, 0.25f);
    seq->Append(out);
    return seq;
}

void HUDChatMessageBubble::OnAnimationEnd() {
    animationSequence.reset();
    GetGameObject().SetActive(false);
}
