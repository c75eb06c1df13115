/*
 * Assembles the tooltip object in code and registers the builder under the path TooltipService
 * loads. The root carries the canvas and the TooltipMessage; below it sit a zero-size anchor, the
 * bubble and its label. SetTooltip later moves the anchor, then sizes and places the bubble
 * relative to it.
 */
#include "ui/tooltips/TooltipTemplates.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/Layout.h"
#include "platform/ui/Text.h"
#include "ui/tooltips/TooltipMessage.h"
#include "ui/tooltips/TooltipService.h"
#include "ui/tooltips/UIFlippable.h"
#include "ui/ScreenScaling.h"

using layout::Child;

namespace {

void Build(engine::GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>()->sortingOrder = TooltipTemplates::kSortingOrder;
    ScreenScaling::AddTo(root);
    auto* tooltip = root.AddComponent<TooltipMessage>();

    auto* anchor = Child(root.GetTransform(), "Anchor");
    anchor->SetAnchors({0, 0}, {0, 0});
    // Zero size makes the anchor a point, so the bubble's position is a plain offset from it.
    anchor->SetSizeDelta({0, 0});

    auto* bubble = Child(*anchor, "Message");
    bubble->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // SetTooltip replaces the width with one based on the text length, but keeps the height of 56.
    bubble->SetSizeDelta({160, 56});
    auto* art = bubble->GetGameObject().AddComponent<ui::Image>();
    art->color = {1, 1, 1, 0.95f};
    // Lets pointer input reach what lies under the bubble.
    art->raycastTarget = false;
    auto* group = bubble->GetGameObject().AddComponent<ui::HorizontalLayoutGroup>();
    group->childAlignment = ui::TextAnchor::MiddleCenter;
    group->padding.right = TooltipMessage::kPointerPadding;
    bubble->GetGameObject().AddComponent<UIFlippable>();

    auto* label = Child(*bubble, "Text")->GetGameObject().AddComponent<ui::Text>();
    label->fontSize = 20;
    label->color = {0.1f, 0.1f, 0.12f, 1};
    label->alignment = ui::TextAnchor::MiddleCenter;
    label->raycastTarget = false;

    tooltip->messageTransform = bubble;
    tooltip->text = label;
    // About 9 units a character beyond a 40-unit minimum, up to 400.
    tooltip->scaleCurve.keys = {{0, 40}, {40, 400}};
}

}  // namespace

void TooltipTemplates::Register(engine::Engine& e) {
    // A template already registered under this path is kept, so a second call changes nothing.
    if (!e.HasTemplate(TooltipService::kTemplate)) e.RegisterTemplate(TooltipService::kTemplate, Build);
}
