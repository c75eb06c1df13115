#pragma once
// The root of the templates "Prefabs/Tasks/{name}": a task widget is a full-screen overlay canvas
// above the HUD with a dimmed backdrop and a centred panel, under which the mini-game's pieces
// are built with the layout builder (ui/Layout.h). Positions are the child's centre relative to
// its parent's centre, in canvas pixels (the overlay canvas draws in screen pixels, y up).
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace taskpanel {

// Above the HUD and its popups.
inline constexpr int kSortingOrder = 50;
inline constexpr engine::Color kBackdrop{0, 0, 0, 0.6f};
inline constexpr engine::Color kPanel{0.16f, 0.18f, 0.24f, 1};
inline constexpr engine::Vector2 kPanelSize{1100, 760};

// Makes root a full-screen task canvas with a backdrop ("Backdrop") and a panel ("Panel"),
// and returns the panel, under which the mini-game's pieces go.
ui::RectTransform& MakeRoot(engine::GameObject& root, engine::Vector2 panelSize = kPanelSize,
                            engine::Color panelColor = kPanel);
// A centred text showing the translation of key in the interface language, fitted to its rect
// (LocalizedPanelText).
ui::Text& PanelText(engine::Transform& parent, const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                    const std::string& key, int fontSize = 32, engine::Color color = engine::Color::White());
// A centred filled rect with a button and, for a caption key, a centred translated label
// ("Label") on it.
ui::Button& PanelButton(engine::Transform& parent, const std::string& name, engine::Vector2 centre,
                        engine::Vector2 size, engine::Color color, const std::string& captionKey = {});

}  // namespace taskpanel
