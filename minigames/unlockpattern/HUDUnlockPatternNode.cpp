/*
 * Shows the state of one node on the unlock board and tells whether the pointer is over it. Init
 * must come first, since hit testing needs the stored rectangle. A judged trace plays a colour
 * flicker; starting another, disabling or destroying the node ends the running one first.
 */
#include "minigames/unlockpattern/HUDUnlockPatternNode.h"

#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UITweens.h"

void HUDUnlockPatternNode::Init() {
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    ShowSprite(nodeNotReached);
}

// Answers false until Init has stored a rectangle. The null camera means screen coordinates are
// used directly, as on an overlay canvas.
bool HUDUnlockPatternNode::ReachedNode() const {
    const ui::RectTransform* rt = rectTransform.Get();
    return rt && ui::RectTransformUtility::RectangleContainsScreenPoint(*rt, input::Input::Current().MousePosition(),
                                                                        nullptr);
}

// A missing sprite leaves the current picture in place instead of blanking the node.
void HUDUnlockPatternNode::ShowSprite(const std::shared_ptr<render::Sprite>& sprite) {
    if (auto* image = nodeImg.Get(); image && sprite) image->sprite = sprite;
}

void HUDUnlockPatternNode::OnNodeReached() { ShowSprite(nodeReached); }
void HUDUnlockPatternNode::ResetNode() { ShowSprite(nodeNotReached); }

void HUDUnlockPatternNode::ToggleLockedLockObj(bool on) {
    if (auto* g = lockedLock.Get()) g->SetActive(on);
}
void HUDUnlockPatternNode::ToggleUnLockedLockObj(bool on) {
    if (auto* g = unlockedLock.Get()) g->SetActive(on);
}
void HUDUnlockPatternNode::ToggleNodeSignaler(bool on) {
    if (auto* g = nodeSignaler.Get()) g->SetActive(on);
}

// Goes to the target colour and back to white in 0.25 + 0.25 = 0.5 seconds. Without an image it
// returns at once and onComplete is not called.
void HUDUnlockPatternNode::ColorFlicker(engine::Color target, std::function<void()> onComplete) {
    ui::Image* image = nodeImg.Get();
    if (!image) return;
    auto seq = tween::NewSequence();
    seq->Append(ui::ColorTo(image, target, 0.25f));
    seq->Append(ui::ColorTo(image, engine::Color::White(), 0.25f));
    engine::Ref<HUDUnlockPatternNode> self(this);
    seq->OnComplete([onComplete] {
        if (onComplete) onComplete();
    });
    seq->OnKill([self, raw = seq.get()] {
        // Clears the field only if it still holds this sequence, so a late kill of an old flicker
        // cannot drop a newer one. The raw pointer is just compared; capturing the shared pointer
        // would make the sequence own itself.
        if (auto* n = self.Get(); n && n->flickerSequence.get() == raw) n->flickerSequence.reset();
    });
    flickerSequence = seq;
}

void HUDUnlockPatternNode::OnPatternCorrect() {
    TryKillFlicker();
    ColorFlicker(engine::Color{0, 1, 0, 1}, nullptr);
}

void HUDUnlockPatternNode::OnPatternIncorrect(bool resetNode) {
    TryKillFlicker();
    engine::Ref<HUDUnlockPatternNode> self(this);
    ColorFlicker(engine::Color{1, 0, 0, 1}, [self, resetNode] {
        if (auto* n = self.Get(); n && resetNode) n->ResetNode();
    });
}

void HUDUnlockPatternNode::TryKillFlicker() {
    // Moving the pointer out first empties the field before the kill callback runs and keeps the
    // sequence alive during the call. Kill(true) finishes it, so a pending sprite reset is not
    // lost.
    if (auto seq = std::move(flickerSequence)) seq->Kill(true);
}

void HUDUnlockPatternNode::OnPointerDown(ui::PointerEventData&) { OnNodeClicked.Invoke(); }

void HUDUnlockPatternNode::OnDisable() { TryKillFlicker(); }

void HUDUnlockPatternNode::OnDestroy() { TryKillFlicker(); }
