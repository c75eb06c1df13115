/*
 * Builds ready-made menu controls as small object trees and hands back the component a caller
 * needs to go on with. Each builder makes a child rect through the layout helpers, places it,
 * fills it with a flat colour, then adds the control component and points its fields at the parts
 * just made. PopupFrame and Screen work on a root that already exists: they also fill in the
 * widget's background or content, and return the transform under which the caller adds its own
 * controls.
 */
#include "ui/MenuParts.h"

#include "core/assets/AssetManager.h"
#include "platform/render/Sprite.h"
#include "ui/Layout.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace menuparts {

// The slate fill is the fallback: it stays when there is no asset manager or the sprite cannot be
// loaded, so the result is usable either way.
ui::Image* AvatarPicture(ui::RectTransform* rt) {
    ui::Image* img = layout::Fill(rt, {0.53f, 0.59f, 0.68f, 1});
    img->raycastTarget = false;
    img->preserveAspect = true;
    // HasInstance is asked first, so Instance is not called when no manager exists.
    if (AssetManager* assets = Singleton<AssetManager>::HasInstance() ? AssetManager::Instance() : nullptr)
        if (auto sprite = assets->GetAsset<render::Sprite>(kDefaultAvatar)) {
            img->sprite = std::move(sprite);
            // An image's colour tints its sprite, so the slate has to give way to white for the
            // picture to show in its own colours.
            img->color = kWhite;
        }
    return img;
}

// The whole 520 by 56 row, not just the box, is the toggle's target graphic; its faint fill of
// alpha 0.06 gives it a surface.
ui::Toggle* Toggle(Transform& parent, const std::string& name, Vector2 position, const std::string& key) {
    auto* rt = layout::Child(parent, name);
    layout::Position(rt, {0.5f, 0.5f}, position, {520, 56});
    auto* hit = layout::Fill(rt, {1, 1, 1, 0.06f});
    auto* box = layout::Child(rt->GetTransform(), "Box");
    layout::Position(box, {0, 0.5f}, {30, 0}, {44, 44});
    layout::Fill(box, {0.85f, 0.85f, 0.9f, 1});
    auto* check = layout::Child(box->GetTransform(), "Checkmark");
    layout::Position(check, {0.5f, 0.5f}, {0, 0}, {30, 30});
    ui::Image* mark = layout::Fill(check, kAction);
    // The mark is only a sign of the state; the pointer is left to the row behind it.
    mark->raycastTarget = false;
    auto* caption = layout::TranslatedLabel(rt->GetTransform(), "Label", {40, 0}, {420, 50}, 28, kWhite, key);
    caption->alignment = ui::TextAnchor::MiddleLeft;
    auto* toggle = rt->GetGameObject().AddComponent<ui::Toggle>();
    toggle->targetGraphic = hit;
    toggle->graphic = mark;
    return toggle;
}

// The caption is a sibling of the field, not its child: it is named after it with "Caption" added
// and sits 50 units higher. Moving or hiding the returned dropdown's object therefore leaves the
// caption where it is.
ui::Dropdown* Dropdown(Transform& parent, const std::string& name, Vector2 position, const std::string& key) {
    layout::TranslatedLabel(parent, name + "Caption", position + Vector2{0, 50}, {460, 40}, 26, {0.8f, 0.85f, 0.95f, 1},
                            key);
    auto* rt = layout::Child(parent, name);
    layout::Position(rt, {0.5f, 0.5f}, position, {460, 60});
    // Light fields under dark ink: the captions' localized font material is a dark colour.
    ui::Image* box = layout::Fill(rt, kField);
    auto* dropdown = rt->GetGameObject().AddComponent<ui::Dropdown>();
    dropdown->targetGraphic = box;
    // The open list's rows in a tone of their own: a field just under the list does not read as
    // one more row.
    dropdown->itemColor = {0.97f, 0.93f, 0.78f, 1.0f};
    dropdown->itemTextColor = kInk;
    dropdown->captionText = layout::Label(rt->GetTransform(), "Label", {0, 0}, {420, 56}, 28, kInk);
    return dropdown;
}

// Placeholder and text are two labels over the same area, each smaller than the field: a size of
// 300 by 60 gives both 276 by 52, a margin of 12 at the sides and 4 above and below.
ui::InputField* Input(Transform& parent, const std::string& name, Vector2 position, Vector2 size,
                      const std::string& placeholderKey) {
    auto* rt = layout::Child(parent, name);
    layout::Position(rt, {0.5f, 0.5f}, position, size);
    ui::Image* img = layout::Fill(rt, kWhite);
    auto* hint = layout::TranslatedLabel(rt->GetTransform(), "Placeholder", {0, 0}, size - Vector2{24, 8}, 26,
                                         {0.5f, 0.5f, 0.55f, 1}, placeholderKey);
    auto* text = layout::Label(rt->GetTransform(), "Text", {0, 0}, size - Vector2{24, 8}, 26, kInk);
    auto* field = rt->GetGameObject().AddComponent<ui::InputField>();
    field->targetGraphic = img;
    field->textComponent = text;
    field->placeholder = hint;
    return field;
}

// Stretches the root over its parent, then creates the dimmed backdrop before the panel, so that
// the panel is the later sibling.
Transform& PopupFrame(GameObject& root, UIWidget& popup, Vector2 size, const std::string& titleKey) {
    layout::Stretch(layout::Rect(root));
    auto* dim = layout::Child(root.GetTransform(), "Background");
    layout::Stretch(dim);
    layout::Fill(dim, {0, 0, 0, 0.6f});
    popup.background = layout::Animated(dim, UIComponent::AnimationType::FadeInOut);
    auto* panel = layout::Child(root.GetTransform(), "Content");
    layout::Position(panel, {0.5f, 0.5f}, {0, 0}, size);
    layout::Fill(panel, kPanel);
    popup.content = layout::Animated(panel, UIComponent::AnimationType::PopInOut);
    // An empty key leaves the title out. Otherwise it is placed from the panel's size: a panel of
    // 640 by 340 gets a title 600 wide at y 125.
    if (!titleKey.empty())
        layout::TranslatedLabel(panel->GetTransform(), "Title", {0, size.y / 2 - 45}, {size.x - 40, 60}, 38, kInk,
                                titleKey);
    return panel->GetTransform();
}

Transform& Screen(GameObject& root, UIWidget& screen) {
    auto* rt = layout::Rect(root);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    // The negative top offset keeps the upper 120 units free: under a parent 1080 high the screen
    // is 960 high.
    rt->SetOffsetMax({0, -120});
    auto* content = layout::Child(root.GetTransform(), "Content");
    layout::Stretch(content);
    screen.content = layout::Animated(content, UIComponent::AnimationType::FadeInOut, 0.2f);
    return content->GetTransform();
}

// The label is returned without text; it covers the full 300 by 40 strip.
ui::Text* VersionLine(Transform& card) {
    auto* rect = layout::Child(card, "Version");
    layout::Position(rect, {0.5f, 0}, {0, 30}, {300, 40});
    rect->GetGameObject().AddComponent<ui::CanvasGroup>();
    // The label takes the secondary (dark) colour: it sits on a light strip to be read on any card.
    layout::Fill(rect, {0.85f, 0.87f, 0.92f, 1})->raycastTarget = false;
    ui::Text* text = layout::Label(rect->GetTransform(), "Label", {0, 0}, {300, 40}, 22, {0.7f, 0.7f, 0.75f, 1});
    return text;
}

}  // namespace menuparts
