/*
 * Builds interface objects in code instead of loading them. Child, Place and Fill are the base:
 * they create a rectangle, position it and give it a coloured image. Labels, buttons, toggles,
 * dropdowns and input fields are put together from these and returned as components for the caller
 * to wire up. PopupFrame and Screen prepare a root object, set the widget's animated parts and
 * return the transform under which the caller adds its content.
 */
#include "frontend/FrontendTemplateKit.h"

#include "core/assets/AssetManager.h"
#include "platform/render/Sprite.h"
#include "core/localization/TextLocalizationHandler.h"
#include "platform/ui/CanvasGroup.h"
#include "online/HUDApplicationVersion.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// Reuses a rectangle that is already there, so it can be called on a root whatever its state.
ui::RectTransform* FrontendTemplateKit::Rect(GameObject& g) {
    auto* rt = g.GetComponent<ui::RectTransform>();
    return rt ? rt : g.AddComponent<ui::RectTransform>();
}

ui::RectTransform* FrontendTemplateKit::Child(Transform& parent, const std::string& name) {
    return Rect(*GameObject::Create(name, &parent));
}

// With the anchors in opposite corners, the size delta is the difference from the parent's size,
// so zero makes the rectangle follow the parent exactly.
void FrontendTemplateKit::Stretch(ui::RectTransform* rt) {
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

// Both anchors share one point, so the size delta is the real size. With the pivot in the middle,
// the position runs from the anchor to the rectangle's centre.
void FrontendTemplateKit::Place(ui::RectTransform* rt, Vector2 anchor, Vector2 position, Vector2 size) {
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
}

ui::Image* FrontendTemplateKit::Fill(ui::RectTransform* rt, Color c) {
    auto* img = rt->GetGameObject().AddComponent<ui::Image>();
    img->color = c;
    return img;
}

ui::Image* FrontendTemplateKit::AvatarPicture(ui::RectTransform* rt) {
    ui::Image* img = Fill(rt, {0.53f, 0.59f, 0.68f, 1});
    img->raycastTarget = false;
    img->preserveAspect = true;
    // The grey-blue fill stays as a placeholder if the asset manager or the sprite is missing.
    // When the sprite is found the colour turns white, so the picture is not tinted.
    if (AssetManager* assets = Singleton<AssetManager>::HasInstance() ? AssetManager::Instance() : nullptr)
        if (auto sprite = assets->GetAsset<render::Sprite>(kDefaultAvatar)) {
            img->sprite = std::move(sprite);
            img->color = kWhite;
        }
    return img;
}

ui::Text* FrontendTemplateKit::Label(Transform& parent, const std::string& name, Vector2 position, Vector2 size,
                                     int fontSize, Color c, const std::string& text) {
    auto* rt = Child(parent, name);
    Place(rt, {0.5f, 0.5f}, position, size);
    auto* t = rt->GetGameObject().AddComponent<ui::Text>();
    t->fontSize = fontSize;
    t->color = c;
    // Labels let pointer hits through, so text on a button or toggle does not block the control
    // beneath it.
    t->raycastTarget = false;
    t->alignment = ui::TextAnchor::MiddleCenter;
    t->SetText(text);
    return t;
}

ui::Text* FrontendTemplateKit::TranslatedLabel(Transform& parent, const std::string& name, Vector2 position,
                                               Vector2 size, int fontSize, Color c, const std::string& key) {
    // The key also serves as the starting text, which the label shows until a translation is set.
    ui::Text* t = Label(parent, name, position, size, fontSize, c, key);
    auto* handler = t->GetGameObject().AddComponent<TextLocalizationHandler>();
    handler->translationKey = key;
    handler->textMesh = t;
    return t;
}

UIComponent* FrontendTemplateKit::Element(ui::RectTransform* rt, UIComponent::AnimationType type, float duration) {
    // The canvas group is in place before the UIComponent is added, and an existing one is not
    // doubled.
    if (!rt->GetGameObject().GetComponent<ui::CanvasGroup>()) rt->GetGameObject().AddComponent<ui::CanvasGroup>();
    auto* c = rt->GetGameObject().AddComponent<UIComponent>();
    c->animationType = type;
    c->animationDuration = duration;
    return c;
}

ui::Button* FrontendTemplateKit::Button(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position,
                                        Vector2 size, Color c, const std::string& key, std::function<void()> onClick,
                                        int fontSize) {
    auto* rt = Child(parent, name);
    Place(rt, anchor, position, size);
    ui::Image* img = Fill(rt, c);
    auto* button = rt->GetGameObject().AddComponent<ui::Button>();
    button->targetGraphic = img;
    // An empty function is not registered, since calling one would throw.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    // An empty key gives a button without a label. Otherwise the label is inset by 8 units left
    // and right and 4 above and below: a 200 by 60 button gets a 184 by 52 label.
    if (!key.empty())
        TranslatedLabel(rt->GetTransform(), "Label", {0, 0}, size - Vector2{16, 8}, fontSize, kWhite, key);
    return button;
}

ui::Toggle* FrontendTemplateKit::Toggle(Transform& parent, const std::string& name, Vector2 position,
                                        const std::string& key) {
    auto* rt = Child(parent, name);
    Place(rt, {0.5f, 0.5f}, position, {520, 56});
    // The nearly transparent fill covers the whole 520 by 56 row and is the toggle's target
    // graphic, so the row reacts and not just the box.
    auto* hit = Fill(rt, {1, 1, 1, 0.06f});
    auto* box = Child(rt->GetTransform(), "Box");
    // Anchored to the middle of the row's left edge: a centre at 30 and a width of 44 put the box
    // from 8 to 52 units inside the row.
    Place(box, {0, 0.5f}, {30, 0}, {44, 44});
    Fill(box, {0.85f, 0.85f, 0.9f, 1});
    auto* check = Child(box->GetTransform(), "Checkmark");
    Place(check, {0.5f, 0.5f}, {0, 0}, {30, 30});
    ui::Image* mark = Fill(check, kAction);
    mark->raycastTarget = false;
    // Centred 40 right of the row's middle and 420 wide, the caption runs from -170 to 250. The
    // box ends at -208, so the two do not overlap.
    auto* caption = TranslatedLabel(rt->GetTransform(), "Label", {40, 0}, {420, 50}, 28, kWhite, key);
    caption->alignment = ui::TextAnchor::MiddleLeft;
    auto* toggle = rt->GetGameObject().AddComponent<ui::Toggle>();
    toggle->targetGraphic = hit;
    toggle->graphic = mark;
    return toggle;
}

ui::Dropdown* FrontendTemplateKit::Dropdown(Transform& parent, const std::string& name, Vector2 position,
                                            const std::string& key) {
    // The caption is a child of the parent, not of the dropdown, so moving or hiding the dropdown
    // later leaves it behind. Its centre is 50 higher and its height 40, so its lower edge at 30
    // meets the upper edge of the 60-high field.
    TranslatedLabel(parent, name + "Caption", position + Vector2{0, 50}, {460, 40}, 26, {0.8f, 0.85f, 0.95f, 1}, key);
    auto* rt = Child(parent, name);
    Place(rt, {0.5f, 0.5f}, position, {460, 60});
    // Light fields under dark ink: the captions' localized font material is a dark colour.
    ui::Image* box = Fill(rt, kField);
    auto* dropdown = rt->GetGameObject().AddComponent<ui::Dropdown>();
    dropdown->targetGraphic = box;
    // The open list's rows in a tone of their own: a field just under the list does not read as
    // one more row.
    dropdown->itemColor = {0.97f, 0.93f, 0.78f, 1.0f};
    dropdown->itemTextColor = kInk;
    dropdown->captionText = Label(rt->GetTransform(), "Label", {0, 0}, {420, 56}, 28, kInk);
    return dropdown;
}

ui::InputField* FrontendTemplateKit::Input(Transform& parent, const std::string& name, Vector2 position, Vector2 size,
                                           const std::string& placeholderKey) {
    auto* rt = Child(parent, name);
    Place(rt, {0.5f, 0.5f}, position, size);
    ui::Image* img = Fill(rt, kWhite);
    // Hint and typed text use the same inset rectangle and font size, so the text appears where
    // the hint stood.
    auto* hint = TranslatedLabel(rt->GetTransform(), "Placeholder", {0, 0}, size - Vector2{24, 8}, 26,
                                 {0.5f, 0.5f, 0.55f, 1}, placeholderKey);
    auto* text = Label(rt->GetTransform(), "Text", {0, 0}, size - Vector2{24, 8}, 26, kInk);
    auto* field = rt->GetGameObject().AddComponent<ui::InputField>();
    field->targetGraphic = img;
    field->textComponent = text;
    field->placeholder = hint;
    return field;
}

// The dimmed background and the panel are separate elements, so one fades while the other pops in.
// Both are stored in the popup, and the panel's transform is returned as the parent for the
// caller's controls.
Transform& FrontendTemplateKit::PopupFrame(GameObject& root, UIWidget& popup, Vector2 size,
                                           const std::string& titleKey) {
    Stretch(Rect(root));
    auto* dim = Child(root.GetTransform(), "Background");
    Stretch(dim);
    Fill(dim, {0, 0, 0, 0.6f});
    popup.background = Element(dim, UIComponent::AnimationType::FadeInOut);
    auto* panel = Child(root.GetTransform(), "Content");
    Place(panel, {0.5f, 0.5f}, {0, 0}, size);
    Fill(panel, kPanel);
    popup.content = Element(panel, UIComponent::AnimationType::PopInOut);
    if (!titleKey.empty())
        TranslatedLabel(panel->GetTransform(), "Title", {0, size.y / 2 - 45}, {size.x - 40, 60}, 38, kInk, titleKey);
    return panel->GetTransform();
}

Transform& FrontendTemplateKit::Screen(GameObject& root, UIWidget& screen) {
    auto* rt = Rect(root);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    // Leaves a strip of 120 units free at the top: under a parent 1080 high the screen is 960
    // high.
    rt->SetOffsetMax({0, -120});
    auto* content = Child(root.GetTransform(), "Content");
    Stretch(content);
    // The fade is attached to the content child, so the root keeps its own layout and components.
    screen.content = Element(content, UIComponent::AnimationType::FadeInOut, 0.2f);
    return content->GetTransform();
}

HUDApplicationVersion* FrontendTemplateKit::VersionLine(Transform& card) {
    auto* rect = Child(card, "Version");
    // Anchored to the middle of the card's bottom edge; a centre at 30 and a height of 40 place
    // the strip from 10 to 50 units above it.
    Place(rect, {0.5f, 0}, {0, 30}, {300, 40});
    rect->GetGameObject().AddComponent<ui::CanvasGroup>();
    // The label takes the secondary (dark) colour: it sits on a light strip to be read on any card.
    Fill(rect, {0.85f, 0.87f, 0.92f, 1})->raycastTarget = false;
    ui::Text* text = Label(rect->GetTransform(), "Label", {0, 0}, {300, 40}, 22, {0.7f, 0.7f, 0.75f, 1});
    auto* version = rect->GetGameObject().AddComponent<HUDApplicationVersion>();
    version->versionText = text;
    return version;
}
