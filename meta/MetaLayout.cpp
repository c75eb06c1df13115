/*
 * Builds shop-style widget trees in code, passing the basic rect, fill and label work to HUDLayout
 * and adding frames, buttons and price rows on top. Frame creates the backdrop and panel and
 * stores their animated elements in the widget; ScreenFrame runs it first and then moves and
 * scales the result. Objects are identified by name, so the finders and the translation step
 * depend on the names given when the tree was built.
 */
#include "meta/MetaLayout.h"

#include "hud/HUDLayout.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/tweens/ScaleAnimation.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace metalayout {

// The rect, fill and label builders are the HUD's; the shop screens lay out the same way.
ui::RectTransform* Rect(GameObject& g) { return HUDLayout::Rect(g); }

ui::RectTransform* Child(Transform& parent, const char* name) { return HUDLayout::Child(parent, name); }

void Stretch(ui::RectTransform* rt) { HUDLayout::Stretch(rt); }

// Both anchors sit at the parent's centre, so the size delta is the rect's real size and the
// position is an offset from that centre.
void Place(ui::RectTransform* rt, Vector2 position, Vector2 size) {
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
}

ui::Image* Fill(ui::RectTransform* rt, Color c) { return HUDLayout::Fill(rt, c); }

ui::Text* Label(Transform& parent, const char* name, Vector2 position, Vector2 size, int fontSize, Color c,
                const std::string& text) {
    return HUDLayout::Label(parent, name, position, size, fontSize, c, text.c_str());
}

// Uses a text on the named object itself first and falls back to its "Label" child, which is how
// AddButton stores a caption. Names that are not found are skipped. The text's present content is
// passed on as the key, so call this before anything overwrites it.
void Translated(Transform& root, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        Transform* t = root.FindBreadthFirst(name);
        if (!t) continue;
        ui::Text* text = t->GetGameObject().GetComponent<ui::Text>();
        if (!text)
            if (Transform* label = t->Find("Label")) text = label->GetGameObject().GetComponent<ui::Text>();
        if (text) HUDLayout::Translated(text, text->GetText().c_str());
    }
}

// Checking first lets Element be applied repeatedly to one object without stacking canvas groups.
void Group(ui::RectTransform* rt) {
    if (!rt->GetGameObject().GetComponent<ui::CanvasGroup>()) rt->GetGameObject().AddComponent<ui::CanvasGroup>();
}

Transform& Frame(GameObject& root, UIWidget& widget, const char* title, Vector2 size) {
    Stretch(Rect(root));
    auto* dim = Child(root.GetTransform(), "Background");
    Stretch(dim);
    Fill(dim, {0, 0, 0, 0.6f});
    widget.background = Element(dim, UIComponent::AnimationType::FadeInOut);
    auto* panel = Child(root.GetTransform(), "Content");
    Place(panel, {0, 0}, size);
    Fill(panel, kPanel);
    widget.content = Element(panel, UIComponent::AnimationType::PopInOut);
    // The title's centre is 50 units under the panel's top edge: a height of 340 puts it at y =
    // 120.
    Label(panel->GetTransform(), "Title", {0, size.y / 2 - 50}, {size.x - 40, 50}, 36, kInk, title);
    return panel->GetTransform();
}

Transform& ScreenFrame(GameObject& root, UIWidget& widget, const char* title, Vector2 size) {
    Transform& panel = Frame(root, widget, title, size);
    constexpr float kMargin = 10;
    // The room is 1080 - 120 - 20 = 940 units. A panel 1175 high gets scale 0.8, while one of 940
    // or less keeps scale 1. Moving it down by 60, half the header, centres it in the space below
    // the header, so the tallest fit leaves 10 units at each end.
    const float room = 1080 - kHeaderHeight - 2 * kMargin;
    const float scale = size.y > room ? room / size.y : 1.0f;
    if (auto* rt = panel.GetGameObject().GetComponent<ui::RectTransform>())
        rt->SetAnchoredPosition({0, -kHeaderHeight / 2});
    panel.SetLocalScale({scale, scale, 1});
    // The panel's show animation grows it to that scale, not to its full size.
    if (UIComponent* content = widget.content.Get()) content->SetTargetScale(scale);
    return panel;
}

// The caption is inset by 20 by 10 units, so a 240 by 70 button has a 220 by 60 label. It is named
// "Label" because Translated looks for that child.
ui::Button* AddButton(Transform& parent, const char* name, const char* text, Vector2 position, Vector2 size, Color c,
                      std::function<void()> action) {
    auto* b = Child(parent, name);
    Place(b, position, size);
    Fill(b, c);
    auto* button = b->GetGameObject().AddComponent<ui::Button>();
    button->onClick.AddListener(std::move(action));
    Label(b->GetTransform(), "Label", {0, 0}, {size.x - 20, size.y - 10}, 28, kWhite, text);
    return button;
}

// The typed finders below go through this one. They return null both when the name is missing and
// when the first match lacks the component; they do not go on to a later object of the same name.
GameObject* FindObject(Transform& root, const char* name) {
    Transform* t = root.FindBreadthFirst(name);
    return t ? &t->GetGameObject() : nullptr;
}

ui::Text* FindText(Transform& root, const char* name) {
    GameObject* g = FindObject(root, name);
    return g ? g->GetComponent<ui::Text>() : nullptr;
}

ui::Image* FindImage(Transform& root, const char* name) {
    GameObject* g = FindObject(root, name);
    return g ? g->GetComponent<ui::Image>() : nullptr;
}

ui::Button* FindButton(Transform& root, const char* name) {
    GameObject* g = FindObject(root, name);
    return g ? g->GetComponent<ui::Button>() : nullptr;
}

void PricePop(Transform& container, const char* child) {
    Transform* t = container.FindBreadthFirst(child);
    if (!t) return;
    // With playOnEnable off, showing the price does not start the pop; it has to be triggered.
    // OutBack overshoots its target, so the scale dips slightly under 1 before it settles.
    auto* pop = t->GetGameObject().AddComponent<ScaleAnimation>();
    pop->playOnEnable = false;
    pop->loop = false;
    pop->from = {1.3f, 1.3f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.35f;
    pop->scaleCurve = tween::Ease::OutBack;
}

// The old price is created first so that it comes before the current one in the row. The row
// controls the children's widths but not their heights, which are fixed here: a height of 50 gives
// 40 and 46.
void PriceRow(Transform& container, int priceFontSize, int oldPriceFontSize, float height) {
    auto* prices = Child(container, "Prices");
    Stretch(prices);
    auto* row = prices->GetGameObject().AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 12;
    row->childAlignment = ui::TextAnchor::MiddleCenter;
    row->childControlWidth = true;
    row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    // Until the disabled row is laid out, both labels stay at the same centre position.
    row->SetEnabled(false);
    ui::Text* old = Label(prices->GetTransform(), "DiscountPrice", {0, 0}, {80, height - 10}, oldPriceFontSize,
                          {0.45f, 0.45f, 0.5f, 1}, "");
    old->wrap = false;
    ui::Text* price = Label(prices->GetTransform(), "Price", {0, 0}, {200, height - 4}, priceFontSize, kInk, "");
    price->wrap = false;
    PricePop(prices->GetTransform(), "Price");
    PricePop(prices->GetTransform(), "DiscountPrice");
}

}  // namespace metalayout
