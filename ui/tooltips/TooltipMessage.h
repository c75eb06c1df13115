#pragma once
// A small speech bubble with a short text beside a HUD element: grows in, stays for a given
// time, shrinks away and destroys itself.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIWidget.h"
#include "ui/tooltips/LinearCurve.h"
#include "ui/tooltips/TooltipSide.h"
#include "ui/tooltips/UIFlippable.h"

class TooltipMessage : public UIWidget {
public:
    static constexpr float kScaleDuration = 0.2f;
    static constexpr float kOffset = 10.0f;
    static constexpr float kPointerPadding = 13.0f;

    engine::Ref<ui::RectTransform> messageTransform;
    engine::Ref<ui::Text> text;
    LinearCurve scaleCurve;
    engine::Ref<ui::HorizontalLayoutGroup> layout;
    engine::Ref<UIFlippable> messageFlippable;

    TooltipMessage* SetTooltip(const std::string& message, engine::Vector3 objectPosition, TooltipSide side,
                               float time);
    using UIWidget::Hide;
    // Shrinks the bubble away and destroys it; nothing once it is hiding or gone.
    void Hide();
    bool IsHiding() const { return hiding; }

    void OnInit() override;

private:
    tween::TweenPtr scaleTween;
    bool hiding = false;
};
