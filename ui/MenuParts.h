#pragma once
// The menus' flat stand-in parts, built on the layout builder: their palette, the profile picture,
// switches, drop-downs, input fields, popup frames, screens and the version line. No art exists:
// flat colours and text stand in.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "ui/UIWidget.h"

namespace menuparts {

inline constexpr engine::Color kPanel{0.9f, 0.9f, 0.94f, 1.0f};
inline constexpr engine::Color kInk{0.1f, 0.1f, 0.15f, 1.0f};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
// The opaque backing of a screen's cards: nothing of the room behind shows through.
inline constexpr engine::Color kCard{0.05f, 0.08f, 0.14f, 1.0f};
// The face of a drop-down field and of its list's rows.
inline constexpr engine::Color kField{0.84f, 0.86f, 0.91f, 1.0f};
inline constexpr engine::Color kBar{0.08f, 0.12f, 0.2f, 1};
inline constexpr engine::Color kAction{0.2f, 0.6f, 0.3f, 1.0f};
inline constexpr engine::Color kNeutral{0.25f, 0.4f, 0.65f, 1.0f};
inline constexpr engine::Color kDanger{0.6f, 0.25f, 0.25f, 1.0f};

// A profile picture showing kDefaultAvatar, the look of a player who chose no avatar; its
// sprite is the template sprite the avatar images fall back to. Never takes the pointer.
inline constexpr const char* kDefaultAvatar = "Textures/Avatar/AvatarDefault";
ui::Image* AvatarPicture(ui::RectTransform* rt);
// A labelled switch: a box that fills when on.
ui::Toggle* Toggle(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                   const std::string& key);
// A labelled dropdown: caption key above, choice box below.
ui::Dropdown* Dropdown(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                       const std::string& key);
ui::InputField* Input(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                      engine::Vector2 size, const std::string& placeholderKey);
// A dimmed backdrop and a centred panel; the popup's background and content. Returns the panel.
engine::Transform& PopupFrame(engine::GameObject& root, UIWidget& popup, engine::Vector2 size,
                              const std::string& titleKey);
// The strip along the bottom of a settings card that shows the application's version in small
// grey text; returns its label (HUDApplicationVersion::On fills it).
ui::Text* VersionLine(engine::Transform& card);
// A screen below the header: stretched, hidden at start, with a fading content part.
engine::Transform& Screen(engine::GameObject& root, UIWidget& screen);

}  // namespace menuparts
