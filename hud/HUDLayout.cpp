/*
 * Small builders that create HUD objects and give them rectangles, images, texts and buttons.
 * Place builds on Child and Child on Rect, while Button combines Fill and Label. Button names its
 * text child "Caption", and TranslatedCaption finds it again by that name, so the two must agree.
 */
#include "hud/HUDLayout.h"

#include "core/TransformExtensions.h"
#include "core/assets/AssetManager.h"
#include "core/localization/TextLocalizationHandler.h"

#include "platform/ui/CanvasGroup.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace HUDLayout {

ui::RectTransform* Rect(GameObject& g) {
    // An existing RectTransform is reused, so an object doesn't end up with two.
    auto* rt = g.GetComponent<ui::RectTransform>();
    return rt ? rt : g.AddComponent<ui::RectTransform>();
}

ui::RectTransform* Child(Transform& parent, const char* name) { return Rect(*GameObject::Create(name, &parent)); }

void Stretch(ui::RectTransform* rt) {
    // With the anchors on the parent's opposite corners, a zero size delta means exactly the
    // parent's size, also after it is resized.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

ui::RectTransform* Place(Transform& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rt = Child(parent, name);
    // Both anchors on one point make the size delta the real size: {110, 40} stays 110 by 40
    // whatever the parent measures.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

ui::Image* Fill(ui::RectTransform* rt, Color c) {
    auto* img = rt->GetGameObject().AddComponent<ui::Image>();
    img->color = c;
    return img;
}

ui::Text* Label(Transform& parent, const char* name, Vector2 position, Vector2 size, int fontSize, Color c,
                const char* text) {
    auto* rt = Place(parent, name, {0.5f, 0.5f}, position, size);
    auto* t = rt->GetGameObject().AddComponent<ui::Text>();
    t->fontSize = fontSize;
    t->color = c;
    t->raycastTarget = false;
    t->alignment = ui::TextAnchor::MiddleCenter;
    t->SetText(text);
    return t;
}

ui::Button* Button(ui::RectTransform* rt, Color c, const char* caption, int fontSize) {
    Fill(rt, c);
    auto* b = rt->GetGameObject().AddComponent<ui::Button>();
    // The caption copies the size delta, so the rectangle must be sized before this call; a
    // stretched one would give a caption of zero size.
    const Vector2 size = rt->SizeDelta();
    Label(rt->GetTransform(), "Caption", {0, 0}, size, fontSize, {1, 1, 1, 1}, caption);
    return b;
}

ui::Text* Translated(ui::Text* text, const char* key, bool upper) {
    if (!text) return nullptr;
    auto* handler = text->GetGameObject().AddComponent<TextLocalizationHandler>();
    handler->translationKey = key;
    handler->toUppercase = upper;
    handler->textMesh = text;
    // Comes last because the handler needs its key, case and text first.
    handler->ForceTranslate();
    return text;
}

void TranslatedCaption(engine::Transform& owner, const char* key, bool upper) {
    if (engine::Transform* caption = TransformExtensions::FindRecursive(&owner, "Caption"))
        Translated(caption->GetGameObject().GetComponent<ui::Text>(), key, upper);
}

std::shared_ptr<render::Sprite> Picture(const std::string& path) {
    AssetManager* assets = AssetManager::Instance();
    return assets ? assets->GetAsset<render::Sprite>(path) : nullptr;
}

}  // namespace HUDLayout
