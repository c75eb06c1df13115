/*
 * Builds task widget panels in code, without a prefab. MakeRoot turns an object into a stretched
 * canvas with a backdrop and a centred panel, and the Add functions then hang parts below a parent
 * such as that panel. They build on one another: AddButton uses AddImage and AddLocalizedText, the
 * latter uses AddText, and images and texts both start from AddRect. The returned references are
 * to components on the new objects, so they last no longer than those objects.
 */
#include "tasks/TaskWidgetTemplate.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "tasks/LocalizedPanelText.h"
#include "ui/ScreenScaling.h"

namespace TaskWidgetTemplate {

namespace {
// Anchors at the parent's corners plus a zero size delta make the rect as large as its parent,
// whatever that size is. An existing RectTransform is reused, so the root may come with or without
// one.
ui::RectTransform& Stretch(engine::GameObject& g) {
    auto* rt = g.GetComponent<ui::RectTransform>();
    if (!rt) rt = g.AddComponent<ui::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return *rt;
}
}  // namespace

ui::RectTransform& MakeRoot(engine::GameObject& root, engine::Vector2 panelSize, engine::Color panelColor) {
    Stretch(root);
    auto* canvas = root.AddComponent<ui::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    ScreenScaling::AddTo(root);
    root.AddComponent<ui::GraphicRaycaster>();
    root.AddComponent<ui::CanvasGroup>();
    // Created before the panel, so as the earlier sibling it is drawn behind it.
    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", &root.GetTransform());
    Stretch(*backdrop);
    backdrop->AddComponent<ui::Image>()->color = kBackdrop;
    ui::Image& panel = AddImage(root.GetTransform(), "Panel", {0, 0}, panelSize, panelColor);
    return *panel.GetGameObject().GetComponent<ui::RectTransform>();
}

ui::RectTransform& AddRect(engine::Transform& parent, const std::string& name, engine::Vector2 centre,
                           engine::Vector2 size) {
    engine::GameObject* g = engine::GameObject::Create(name, &parent);
    auto* rt = g->AddComponent<ui::RectTransform>();
    // Both anchors sit at the parent's middle, so centre is an offset from there and size is
    // absolute: {0, 320} puts the rect's middle 320 units above the parent's.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return *rt;
}

ui::Image& AddImage(engine::Transform& parent, const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                    engine::Color color) {
    auto& rt = AddRect(parent, name, centre, size);
    auto* image = rt.GetGameObject().AddComponent<ui::Image>();
    image->color = color;
    return *image;
}

ui::Text& AddText(engine::Transform& parent, const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                  const std::string& text, int fontSize, engine::Color color) {
    auto& rt = AddRect(parent, name, centre, size);
    auto* label = rt.GetGameObject().AddComponent<ui::Text>();
    label->fontSize = fontSize;
    label->alignment = ui::TextAnchor::MiddleCenter;
    label->color = color;
    // Keeps the label from catching the pointer, so a tap on a button's caption reaches the
    // button.
    label->raycastTarget = false;
    label->SetText(text);
    return *label;
}

ui::Text& AddLocalizedText(engine::Transform& parent, const std::string& name, engine::Vector2 centre,
                           engine::Vector2 size, const std::string& key, int fontSize, engine::Color color) {
    ui::Text& text = AddText(parent, name, centre, size, "", fontSize, color);
    auto* localized = text.GetGameObject().AddComponent<LocalizedPanelText>();
    localized->fontSize = fontSize;
    localized->Set(key);
    return text;
}

ui::Button& AddButton(engine::Transform& parent, const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                      engine::Color color, const std::string& captionKey) {
    ui::Image& image = AddImage(parent, name, centre, size, color);
    auto* button = image.GetGameObject().AddComponent<ui::Button>();
    button->targetGraphic = engine::Ref<ui::Graphic>(&image);
    // An empty key gives a button without a caption.
    if (!captionKey.empty())
        AddLocalizedText(image.GetGameObject().GetTransform(), "Label", {0, 0}, size, captionKey, 28);
    return *button;
}

}  // namespace TaskWidgetTemplate
