#pragma once
// The shop, rewards, daily rewards and quest screens' flat stand-in parts, built on the layout
// builder: their palette, the popup and screen frames and the price row.
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "ui/UIWidget.h"

namespace metaparts {

inline const engine::Color kPanel{0.9f, 0.9f, 0.94f, 1.0f};
inline const engine::Color kInk{0.1f, 0.1f, 0.15f, 1.0f};
inline const engine::Color kConfirm{0.2f, 0.6f, 0.3f, 1.0f};
inline const engine::Color kCancel{0.6f, 0.25f, 0.25f, 1.0f};
inline const engine::Color kCard{0.78f, 0.8f, 0.86f, 1.0f};
inline const engine::Color kWhite{1, 1, 1, 1};

// A dimmed backdrop and a centred panel of the given size with a title; returns the panel.
engine::Transform& Frame(engine::GameObject& root, UIWidget& widget, const char* title,
                         engine::Vector2 size = {640, 340});
// The same frame for a main-menu screen: it fits between the header bar (kHeaderHeight at the top
// of the 1080-unit reference screen) and the bottom edge, scaled down when taller than that room.
constexpr float kHeaderHeight = 120;
engine::Transform& ScreenFrame(engine::GameObject& root, UIWidget& widget, const char* title, engine::Vector2 size);
// A discounted price pops: the named child of the container grows past its size and settles.
void PricePop(engine::Transform& container, const char* child);
// The "Prices" row of a price container: the old price "DiscountPrice" then the price "Price",
// each as wide as its text and popping when discounted; the row is laid out only on request.
void PriceRow(engine::Transform& container, int priceFontSize, int oldPriceFontSize, float height);

}  // namespace metaparts
