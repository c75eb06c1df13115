#pragma once
// The one vocabulary the templates build their layouts with: rect children, placement, fills,
// labels, translated texts, buttons and animated parts. Positions are relative to an anchor of
// the parent (the parent's centre for the centred builders), in canvas units, y up.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

namespace layout {

inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};

// The object's rect, added when it has none.
ui::RectTransform* Rect(engine::GameObject& g);
// A new named object with a rect under parent.
ui::RectTransform* Child(engine::Transform& parent, const std::string& name);
// The rect covers its parent.
void Stretch(ui::RectTransform* rt);
// The rect takes a fixed size around position, relative to anchor of its parent (pivot centred).
void Position(ui::RectTransform* rt, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
// A new child positioned as by Position.
ui::RectTransform* Place(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size);
// A new child of the given size centred at centre, relative to the parent's centre.
ui::RectTransform& Centred(engine::Transform& parent, const std::string& name, engine::Vector2 centre,
                           engine::Vector2 size);

// A flat colour image on the rect.
ui::Image* Fill(ui::RectTransform* rt, engine::Color c);
// A new centred child (as by Centred) filled with color.
ui::Image& FilledRect(engine::Transform& parent, const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                      engine::Color color);
// A packaged picture by resource path ("Textures/HUD/Lobby/Crown"); none when it is missing.
std::shared_ptr<render::Sprite> Picture(const std::string& path);

// A new centred child with a middle-centred text that takes no clicks.
ui::Text* Label(engine::Transform& parent, const std::string& name, engine::Vector2 position, engine::Vector2 size,
                int fontSize, engine::Color c, const std::string& text = {});
// A label that starts with key as its text and shows key's translation once its handler runs,
// following language changes.
ui::Text* TranslatedLabel(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                          engine::Vector2 size, int fontSize, engine::Color c, const std::string& key);
// The text shows the translation of key from now on, following language changes; in capitals
// when upper.
ui::Text* Translated(ui::Text* text, const char* key, bool upper = false);
// The same for the caption ("Caption") of a button or action button built under owner.
void TranslatedCaption(engine::Transform& owner, const char* key, bool upper = true);
// The named descendants' texts (a label, or a button's "Label"), each written as a translation
// key, shown in the chosen language and kept in it.
void TranslateNamed(engine::Transform& root, std::initializer_list<const char*> names);

// The rect becomes a coloured button with a white caption ("Caption") as large as the rect.
ui::Button* CaptionButton(ui::RectTransform* rt, engine::Color c, const char* caption, int fontSize = 28);
// A new centred coloured button with a white label ("Label"); the action runs on click.
ui::Button* LabelButton(engine::Transform& parent, const std::string& name, const std::string& text,
                        engine::Vector2 position, engine::Vector2 size, engine::Color c, std::function<void()> action);
// A new coloured button placed as by Place, with a translated white caption ("Label") for a
// non-empty key; onClick, when given, runs on click.
ui::Button* TranslatedButton(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size, engine::Color c, const std::string& key,
                             std::function<void()> onClick = {}, int fontSize = 28);

// Adds the canvas group an animated part needs (once).
void Group(ui::RectTransform* rt);
// An animated part of class C (a UI component) on the rect's object, with its canvas group.
template <class C = UIComponent>
C* Animated(ui::RectTransform* rt, UIComponent::AnimationType type, float duration = 0.25f) {
    Group(rt);
    auto* c = rt->GetGameObject().AddComponent<C>();
    c->animationType = type;
    c->animationDuration = duration;
    return c;
}
// A new canvas group and component T on the object, hidden or shown to start with.
template <class T>
T* Grouped(ui::RectTransform* rt, bool active = true) {
    rt->GetGameObject().AddComponent<ui::CanvasGroup>();
    T* c = rt->GetGameObject().template AddComponent<T>();
    rt->GetGameObject().SetActive(active);
    return c;
}

// The named descendant of root, breadth-first, or its component; none when missing.
engine::GameObject* FindObject(engine::Transform& root, const char* name);
ui::Text* FindText(engine::Transform& root, const char* name);
ui::Image* FindImage(engine::Transform& root, const char* name);
ui::Button* FindButton(engine::Transform& root, const char* name);

}  // namespace layout
