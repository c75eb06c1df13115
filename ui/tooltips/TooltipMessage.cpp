/*
 * Fills, places and animates one bubble, then removes it. SetTooltip sets the text, moves the
 * anchor to the target's screen point, sizes and mirrors the bubble, and starts the grow tween and
 * a timer that calls Hide. Hide, from the timer or an earlier caller, shrinks the bubble and
 * destroys the object when that tween completes. OnInit has to run first, or the mirroring and
 * padding are skipped.
 */
#include "ui/tooltips/TooltipMessage.h"

#include "core/TimeManager.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransformUtility.h"

namespace {

// Characters of UTF-8 text: every byte that does not continue a sequence.
size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx; "é" as one code point takes two bytes but counts
    // once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void TooltipMessage::OnInit() {
    UIWidget::OnInit();
    if (ui::RectTransform* m = messageTransform.Get()) {
        layout = m->GetGameObject().GetComponent<ui::HorizontalLayoutGroup>();
        messageFlippable = m->GetGameObject().GetComponent<UIFlippable>();
    }
}

TooltipMessage* TooltipMessage::SetTooltip(const std::string& message, engine::Vector3 objectPosition, TooltipSide side,
                                           float time) {
    if (ui::Text* label = text.Get()) {
        LocalizedTextExtensions::UpdateLocalizedFontMaterial(*label, FontTargetType::DefaultUI,
                                                             FontMaterialType::PrincipalColorNoStroke);
        label->SetText(message);
    }
    ui::RectTransform* bubble = messageTransform.Get();
    if (bubble) {
        const engine::Vector2 screen = ui::RectTransformUtility::WorldToScreenPoint(nullptr, objectPosition);
        if (engine::Transform* anchor = bubble->Parent()) anchor->SetPosition({screen.x, screen.y, 0});
        // With the keys (0, 40) and (40, 400), 10 characters give 40 + 360 * 10 / 40 = 130 units.
        const float width = scaleCurve.Evaluate(static_cast<float>(CharacterCount(message)));
        bubble->SetSizeDelta({width, bubble->SizeDelta().y});
        const bool right = side != TooltipSide::left;
        // For right, the bubble's right edge sits 10 units left of the anchor, so a width of 130
        // spans -140 to -10; left mirrors this. The padding below goes on the edge facing the
        // anchor.
        bubble->SetPivot(right ? engine::Vector2{1, 0.5f} : engine::Vector2{0, 0.5f});
        bubble->SetAnchoredPosition({right ? -kOffset : kOffset, 0});
        if (UIFlippable* flip = messageFlippable.Get()) flip->horizontal = !right;
        if (ui::HorizontalLayoutGroup* group = layout.Get()) {
            group->padding.left = right ? 0 : kPointerPadding;
            group->padding.right = right ? kPointerPadding : 0;
        }
    }
    Show(false);
    if (bubble) {
        if (scaleTween && scaleTween->IsActive()) scaleTween->Kill(false);
        auto grow = tween::LocalScale(bubble, 1.0f, kScaleDuration);
        grow->From(0.0f);
        grow->SetEase(tween::Ease::OutBack);
        scaleTween = grow;
    }
    if (TimeManager* timer = TimeManager::Instance()) {
        engine::Ref<TooltipMessage> self(this);
        // An earlier Hide does not cancel this delay, so it may fire when the bubble is already
        // shrinking or destroyed; the hiding flag and the Ref cover those cases.
        timer->Delay(
            [self] {
                if (TooltipMessage* t = self.Get()) t->Hide();
            },
            time);
    }
    return this;
}

void TooltipMessage::Hide() {
    if (!IsAlive() || hiding) return;
    hiding = true;
    if (scaleTween && scaleTween->IsActive()) scaleTween->Kill(false);
    engine::Ref<engine::GameObject> object(&GetGameObject());
    ui::RectTransform* bubble = messageTransform.Get();
    if (!bubble) {
        // With no bubble to shrink, the object goes at once.
        engine::Destroy(&GetGameObject());
        return;
    }
    auto shrink = tween::LocalScale(bubble, 0.0f, kScaleDuration);
    shrink->From(1.0f);
    shrink->SetEase(tween::Ease::OutBack);
    shrink->OnComplete([object] {
        if (engine::GameObject* g = object.Get()) engine::Destroy(g);
    });
    scaleTween = shrink;
}
