/*
 * Builds the popup and screen frames and the price row from the primitives in layout. Frame must
 * run before ScreenFrame's adjustments, because it creates the panel and fills widget.background
 * and widget.content. The price row attaches its pop animations to labels it has just created,
 * finding them by name.
 */
#include "meta/MetaParts.h"

#include "platform/ui/LayoutGroup.h"
#include "ui/Layout.h"
#include "ui/tweens/ScaleAnimation.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace metaparts {

// Both parts are stored in the widget as animated elements: the backdrop fades and the panel pops.
// The root is stretched first, so the backdrop stretched inside it covers the same area.
Transform& Frame(GameObject& root, UIWidget& widget, const char* title, Vector2 size) {
    layout::Stretch(layout::Rect(root));
    auto* dim = layout::Child(root.GetTransform(), "Background");
    layout::Stretch(dim);
    layout::Fill(dim, {0, 0, 0, 0.6f});
    widget.background = layout::Animated(dim, UIComponent::AnimationType::FadeInOut);
    auto* panel = layout::Place(root.GetTransform(), "Content", layout::kCentre, {0, 0}, size);
    layout::Fill(panel, kPanel);
    widget.content = layout::Animated(panel, UIComponent::AnimationType::PopInOut);
    layout::Label(panel->GetTransform(), "Title", {0, size.y / 2 - 50}, {size.x - 40, 50}, 36, kInk, title);
    return panel->GetTransform();
}

Transform& ScreenFrame(GameObject& root, UIWidget& widget, const char* title, Vector2 size) {
    Transform& panel = Frame(root, widget, title, size);
    constexpr float kMargin = 10;
    const float room = 1080 - kHeaderHeight - 2 * kMargin;
    // Panels are shrunk but not enlarged: with 940 units of room, a height of 1000 gives 0.94 and
    // a height of 600 stays at 1.
    const float scale = size.y > room ? room / size.y : 1.0f;
    if (auto* rt = panel.GetGameObject().GetComponent<ui::RectTransform>())
        rt->SetAnchoredPosition({0, -kHeaderHeight / 2});
    panel.SetLocalScale({scale, scale, 1});
    // The panel's show animation grows it to that scale, not to its full size.
    if (UIComponent* content = widget.content.Get()) content->SetTargetScale(scale);
    return panel;
}

// A missing child is ignored. Each call adds another ScaleAnimation, so call it once per label.
void PricePop(Transform& container, const char* child) {
    Transform* t = container.FindBreadthFirst(child);
    if (!t) return;
    auto* pop = t->GetGameObject().AddComponent<ScaleAnimation>();
    pop->playOnEnable = false;
    pop->loop = false;
    pop->from = {1.3f, 1.3f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.35f;
    pop->scaleCurve = tween::Ease::OutBack;
}

void PriceRow(Transform& container, int priceFontSize, int oldPriceFontSize, float height) {
    auto* prices = layout::Child(container, "Prices");
    layout::Stretch(prices);
    auto* row = prices->GetGameObject().AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 12;
    row->childAlignment = ui::TextAnchor::MiddleCenter;
    row->childControlWidth = true;
    row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    // Switching the row off comes after its settings are complete, so whoever requests the layout
    // gets the spacing, centring and width control set above.
    row->SetEnabled(false);
    ui::Text* old = layout::Label(prices->GetTransform(), "DiscountPrice", {0, 0}, {80, height - 10}, oldPriceFontSize,
                                  {0.45f, 0.45f, 0.5f, 1}, "");
    old->wrap = false;
    ui::Text* price =
        layout::Label(prices->GetTransform(), "Price", {0, 0}, {200, height - 4}, priceFontSize, kInk, "");
    price->wrap = false;
    PricePop(prices->GetTransform(), "Price");
    PricePop(prices->GetTransform(), "DiscountPrice");
}

}  // namespace metaparts
