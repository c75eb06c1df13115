/*
 * Builds the common frame of a task screen and the simple pieces placed on it. MakeRoot prepares
 * the canvas and returns the panel, whose transform then serves as parent for PanelText and
 * PanelButton. Captions go through LocalizedPanelText, so they follow the interface language
 * without further work by the mini-game.
 */
#include "tasks/TaskPanel.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "tasks/LocalizedPanelText.h"
#include "ui/Layout.h"
#include "ui/ScreenScaling.h"

namespace taskpanel {

namespace {
// Unlike layout::Stretch, the pivot is centred too.
ui::RectTransform& Stretch(engine::GameObject& g) {
    auto* rt = layout::Rect(g);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    // With the anchors on the parent's corners, the size is relative to the parent's, so zero
    // means exactly as large.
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
    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", &root.GetTransform());
    Stretch(*backdrop);
    backdrop->AddComponent<ui::Image>()->color = kBackdrop;
    ui::Image& panel = layout::FilledRect(root.GetTransform(), "Panel", {0, 0}, panelSize, panelColor);
    return *panel.GetGameObject().GetComponent<ui::RectTransform>();
}

ui::Text& PanelText(engine::Transform& parent, const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                    const std::string& key, int fontSize, engine::Color color) {
    ui::Text& text = *layout::Label(parent, name, centre, size, fontSize, color, "");
    auto* localized = text.GetGameObject().AddComponent<LocalizedPanelText>();
    // Has to precede Set, which fits the text at once and would otherwise start from the
    // component's default of 32.
    localized->fontSize = fontSize;
    localized->Set(key);
    return text;
}

ui::Button& PanelButton(engine::Transform& parent, const std::string& name, engine::Vector2 centre,
                        engine::Vector2 size, engine::Color color, const std::string& captionKey) {
    ui::Image& image = layout::FilledRect(parent, name, centre, size, color);
    auto* button = image.GetGameObject().AddComponent<ui::Button>();
    button->targetGraphic = engine::Ref<ui::Graphic>(&image);
    // The label gets the button's full size, so a long caption shrinks from 28 to no less than 14.
    // Without a key there is no "Label" child at all.
    if (!captionKey.empty()) PanelText(image.GetGameObject().GetTransform(), "Label", {0, 0}, size, captionKey, 28);
    return *button;
}

}  // namespace taskpanel
