#pragma once
// Builders of the HUD's stand-in art: rectangles, labels and buttons placed on the screen canvas.
#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

namespace HUDLayout {
ui::RectTransform* Rect(engine::GameObject& g);
ui::RectTransform* Child(engine::Transform& parent, const char* name);
void Stretch(ui::RectTransform* rt);
// A fixed size around a point relative to an anchor of the parent.
ui::RectTransform* Place(engine::Transform& parent, const char* name, engine::Vector2 anchor, engine::Vector2 position,
                         engine::Vector2 size);
ui::Image* Fill(ui::RectTransform* rt, engine::Color c);
// A packaged picture by resource path ("Textures/HUD/Lobby/Crown"); none when it is missing.
std::shared_ptr<render::Sprite> Picture(const std::string& path);
ui::Text* Label(engine::Transform& parent, const char* name, engine::Vector2 position, engine::Vector2 size,
                int fontSize, engine::Color c, const char* text = "");
// A canvas group and component T on the object, hidden or shown to start with.
template <class T>
T* Element(ui::RectTransform* rt, bool active = true) {
    rt->GetGameObject().AddComponent<ui::CanvasGroup>();
    T* c = rt->GetGameObject().template AddComponent<T>();
    rt->GetGameObject().SetActive(active);
    return c;
}
// A coloured button with a centred caption.
ui::Button* Button(ui::RectTransform* rt, engine::Color c, const char* caption, int fontSize = 28);
// The text shows the translation of key from now on, following language changes; in capitals
// when upper.
ui::Text* Translated(ui::Text* text, const char* key, bool upper = false);
// The same for the caption ("Caption") of a button or action button built under owner.
void TranslatedCaption(engine::Transform& owner, const char* key, bool upper = true);
}  // namespace HUDLayout
