#pragma once
// Small builders for the flat stand-in layouts of the shop, rewards, daily rewards and quest
// templates: named rect children, fills, labels, animated elements and buttons.
#include <initializer_list>
#include <functional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"
#include "ui/UIWidget.h"

namespace metalayout {

inline const engine::Color kPanel{0.9f, 0.9f, 0.94f, 1.0f};
inline const engine::Color kInk{0.1f, 0.1f, 0.15f, 1.0f};
inline const engine::Color kConfirm{0.2f, 0.6f, 0.3f, 1.0f};
inline const engine::Color kCancel{0.6f, 0.25f, 0.25f, 1.0f};
inline const engine::Color kCard{0.78f, 0.8f, 0.86f, 1.0f};
inline const engine::Color kWhite{1, 1, 1, 1};

ui::RectTransform* Rect(engine::GameObject& g);
ui::RectTransform* Child(engine::Transform& parent, const char* name);
void Stretch(ui::RectTransform* rt);
void Place(ui::RectTransform* rt, engine::Vector2 position, engine::Vector2 size);
ui::Image* Fill(ui::RectTransform* rt, engine::Color c);
ui::Text* Label(engine::Transform& parent, const char* name, engine::Vector2 position, engine::Vector2 size,
                int fontSize, engine::Color c, const std::string& text);
// The named descendants' texts (a label, or a button's "Label"), each written as a translation
// key, shown in the chosen language and kept in it.
void Translated(engine::Transform& root, std::initializer_list<const char*> names);
// Adds the canvas group an animated element needs (once).
void Group(ui::RectTransform* rt);
// An animated element of class C (a UI component) on the object.
template <class C = UIComponent>
C* Element(ui::RectTransform* rt, UIComponent::AnimationType type) {
    Group(rt);
    auto* c = rt->GetGameObject().AddComponent<C>();
    c->animationType = type;
    c->animationDuration = 0.25f;
    return c;
}
// A dimmed backdrop and a centred panel of the given size with a title; returns the panel.
engine::Transform& Frame(engine::GameObject& root, UIWidget& widget, const char* title,
                         engine::Vector2 size = {640, 340});
// The same frame for a main-menu screen: it fits between the header bar (kHeaderHeight at the top
// of the 1080-unit reference screen) and the bottom edge, scaled down when taller than that room.
constexpr float kHeaderHeight = 120;
engine::Transform& ScreenFrame(engine::GameObject& root, UIWidget& widget, const char* title, engine::Vector2 size);
// A coloured button with a label; the action runs on click.
ui::Button* AddButton(engine::Transform& parent, const char* name, const char* text, engine::Vector2 position,
                      engine::Vector2 size, engine::Color c, std::function<void()> action);
// The text of the named descendant, breadth-first; none when missing.
ui::Text* FindText(engine::Transform& root, const char* name);
ui::Image* FindImage(engine::Transform& root, const char* name);
ui::Button* FindButton(engine::Transform& root, const char* name);
engine::GameObject* FindObject(engine::Transform& root, const char* name);
// A discounted price pops: the named child of the container grows past its size and settles.
void PricePop(engine::Transform& container, const char* child);
// The "Prices" row of a price container: the old price "DiscountPrice" then the price "Price",
// each as wide as its text and popping when discounted; the row is laid out only on request.
void PriceRow(engine::Transform& container, int priceFontSize, int oldPriceFontSize, float height);

}  // namespace metalayout
