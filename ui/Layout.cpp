/*
 * Builds UI objects in layers, each helper adding to the one below. Child creates an object with a
 * rect, Place positions it, and the label and button builders add images, texts and handlers on
 * top. Translated texts get a handler that holds the key and the text it writes to. The Find
 * helpers look up parts by name afterwards, so the names given while building matter.
 */
#include "ui/Layout.h"

#include "core/TransformExtensions.h"
#include "core/assets/AssetManager.h"
#include "core/localization/TextLocalizationHandler.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace layout {

ui::RectTransform* Rect(GameObject& g) {
    auto* rt = g.GetComponent<ui::RectTransform>();
    return rt ? rt : g.AddComponent<ui::RectTransform>();
}

ui::RectTransform* Child(Transform& parent, const std::string& name) {
    return Rect(*GameObject::Create(name, &parent));
}

void Stretch(ui::RectTransform* rt) {
    // With the anchors on opposite corners the size delta is relative to the parent's size, so
    // zero means exactly as large.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

void Position(ui::RectTransform* rt, Vector2 anchor, Vector2 position, Vector2 size) {
    // Both anchors on one point make the size delta the rect's actual size, whatever the parent's
    // size.
    rt->SetAnchors(anchor, anchor);
    // The position then names the middle of the rect, not a corner.
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
}

ui::RectTransform* Place(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rt = Child(parent, name);
    Position(rt, anchor, position, size);
    return rt;
}

ui::RectTransform& Centred(Transform& parent, const std::string& name, Vector2 centre, Vector2 size) {
    return *Place(parent, name, kCentre, centre, size);
}

// Adds a new image without looking for an existing one, unlike Rect, so call it once per rect.
ui::Image* Fill(ui::RectTransform* rt, Color c) {
    auto* img = rt->GetGameObject().AddComponent<ui::Image>();
    img->color = c;
    return img;
}

ui::Image& FilledRect(Transform& parent, const std::string& name, Vector2 centre, Vector2 size, Color color) {
    return *Fill(&Centred(parent, name, centre, size), color);
}

std::shared_ptr<render::Sprite> Picture(const std::string& path) {
    AssetManager* assets = AssetManager::Instance();
    // Also gives none when there is no asset manager yet.
    return assets ? assets->GetAsset<render::Sprite>(path) : nullptr;
}

ui::Text* Label(Transform& parent, const std::string& name, Vector2 position, Vector2 size, int fontSize, Color c,
                const std::string& text) {
    auto* rt = Place(parent, name, kCentre, position, size);
    auto* t = rt->GetGameObject().AddComponent<ui::Text>();
    t->fontSize = fontSize;
    t->color = c;
    // Otherwise a caption lying over a button would catch the pointer in its place.
    t->raycastTarget = false;
    t->alignment = ui::TextAnchor::MiddleCenter;
    t->SetText(text);
    return t;
}

ui::Text* TranslatedLabel(Transform& parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
                          Color c, const std::string& key) {
    // The key stands in as the text until the handler replaces it, as no translation is forced
    // here.
    ui::Text* t = Label(parent, name, position, size, fontSize, c, key);
    auto* handler = t->GetGameObject().AddComponent<TextLocalizationHandler>();
    handler->translationKey = key;
    handler->textMesh = t;
    return t;
}

ui::Text* Translated(ui::Text* text, const char* key, bool upper) {
    // Passing null through lets callers hand over a failed component lookup unchecked.
    if (!text) return nullptr;
    auto* handler = text->GetGameObject().AddComponent<TextLocalizationHandler>();
    handler->translationKey = key;
    handler->toUppercase = upper;
    handler->textMesh = text;
    // The text already shows something else, so it is translated at once.
    handler->ForceTranslate();
    return text;
}

void TranslatedCaption(Transform& owner, const char* key, bool upper) {
    if (Transform* caption = TransformExtensions::FindRecursive(&owner, "Caption"))
        Translated(caption->GetGameObject().GetComponent<ui::Text>(), key, upper);
}

// Names that are not found, or that lead to no text, are skipped. Call it while the texts still
// hold their keys: each key is read from the text shown, which the translation then replaces.
void TranslateNamed(Transform& root, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        Transform* t = root.FindBreadthFirst(name);
        if (!t) continue;
        ui::Text* text = t->GetGameObject().GetComponent<ui::Text>();
        // The object's own text wins, and only without one is a direct child "Label" tried.
        if (!text)
            if (Transform* label = t->Find("Label")) text = label->GetGameObject().GetComponent<ui::Text>();
        if (text) Translated(text, text->GetText().c_str());
    }
}

ui::Button* CaptionButton(ui::RectTransform* rt, Color c, const char* caption, int fontSize) {
    Fill(rt, c);
    auto* b = rt->GetGameObject().AddComponent<ui::Button>();
    // The caption copies the size delta, so size the rect first, as Position does. On a stretched
    // rect the delta is zero and so is the caption's size.
    const Vector2 size = rt->SizeDelta();
    Label(rt->GetTransform(), "Caption", {0, 0}, size, fontSize, {1, 1, 1, 1}, caption);
    return b;
}

ui::Button* LabelButton(Transform& parent, const std::string& name, const std::string& text, Vector2 position,
                        Vector2 size, Color c, std::function<void()> action) {
    auto* b = Place(parent, name, kCentre, position, size);
    Fill(b, c);
    auto* button = b->GetGameObject().AddComponent<ui::Button>();
    button->onClick.AddListener(std::move(action));
    // The label is inset by 10 units at the sides and 5 at top and bottom: a 200 by 60 button gets
    // a 180 by 50 label.
    Label(b->GetTransform(), "Label", {0, 0}, {size.x - 20, size.y - 10}, 28, {1, 1, 1, 1}, text);
    return button;
}

ui::Button* TranslatedButton(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                             Color c, const std::string& key, std::function<void()> onClick, int fontSize) {
    auto* rt = Place(parent, name, anchor, position, size);
    ui::Image* img = Fill(rt, c);
    auto* button = rt->GetGameObject().AddComponent<ui::Button>();
    button->targetGraphic = img;
    // An empty function is not registered, since calling one on click would throw.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    // An empty key builds no label at all, which leaves room for an icon or other content.
    if (!key.empty())
        TranslatedLabel(rt->GetTransform(), "Label", {0, 0}, size - Vector2{16, 8}, fontSize, {1, 1, 1, 1}, key);
    return button;
}

void Group(ui::RectTransform* rt) {
    // The check makes repeated calls harmless, so several helpers may ask for the group on one
    // rect.
    if (!rt->GetGameObject().GetComponent<ui::CanvasGroup>()) rt->GetGameObject().AddComponent<ui::CanvasGroup>();
}

GameObject* FindObject(Transform& root, const char* name) {
    Transform* t = root.FindBreadthFirst(name);
    return t ? &t->GetGameObject() : nullptr;
}

// Null means either that no object has the name or that the one found has no text. FindImage and
// FindButton answer the same way.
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

}  // namespace layout
