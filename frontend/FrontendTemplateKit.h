#pragma once
// Builders of the front-end templates: rects, flat panels, labels, buttons and toggles. No art
// exists: flat colours and text stand in.
#include <functional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/UIComponent.h"
#include "ui/UIWidget.h"

class HUDApplicationVersion;

struct FrontendTemplateKit {
    static constexpr engine::Color kPanel{0.9f, 0.9f, 0.94f, 1.0f};
    static constexpr engine::Color kInk{0.1f, 0.1f, 0.15f, 1.0f};
    static constexpr engine::Color kWhite{1, 1, 1, 1};
    // The opaque backing of a screen's cards: nothing of the room behind shows through.
    static constexpr engine::Color kCard{0.05f, 0.08f, 0.14f, 1.0f};
    // The face of a drop-down field and of its list's rows.
    static constexpr engine::Color kField{0.84f, 0.86f, 0.91f, 1.0f};
    static constexpr engine::Color kBar{0.08f, 0.12f, 0.2f, 1};
    static constexpr engine::Color kAction{0.2f, 0.6f, 0.3f, 1.0f};
    static constexpr engine::Color kNeutral{0.25f, 0.4f, 0.65f, 1.0f};
    static constexpr engine::Color kDanger{0.6f, 0.25f, 0.25f, 1.0f};

    static ui::RectTransform* Rect(engine::GameObject& g);
    static ui::RectTransform* Child(engine::Transform& parent, const std::string& name);
    static void Stretch(ui::RectTransform* rt);
    // A fixed size around a position relative to an anchor of the parent.
    static void Place(ui::RectTransform* rt, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
    static ui::Image* Fill(ui::RectTransform* rt, engine::Color c);
    // A profile picture showing kDefaultAvatar, the look of a player who chose no avatar; its
    // sprite is the template sprite the avatar images fall back to. Never takes the pointer.
    static constexpr const char* kDefaultAvatar = "Textures/Avatar/AvatarDefault";
    static ui::Image* AvatarPicture(ui::RectTransform* rt);
    static ui::Text* Label(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                           engine::Vector2 size, int fontSize, engine::Color c, const std::string& text = {});
    // A label that shows the translation of a key and follows language changes.
    static ui::Text* TranslatedLabel(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                                     engine::Vector2 size, int fontSize, engine::Color c, const std::string& key);
    // An animated part (canvas group and UIComponent) on the rect's object.
    static UIComponent* Element(ui::RectTransform* rt, UIComponent::AnimationType type, float duration = 0.25f);
    // A coloured button with a translated caption; the caption label is named "Label".
    static ui::Button* Button(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size, engine::Color c, const std::string& key,
                              std::function<void()> onClick = {}, int fontSize = 28);
    // A labelled switch: a box that fills when on.
    static ui::Toggle* Toggle(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                              const std::string& key);
    // A labelled dropdown: caption key above, choice box below.
    static ui::Dropdown* Dropdown(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                                  const std::string& key);
    static ui::InputField* Input(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                                 engine::Vector2 size, const std::string& placeholderKey);
    // A dimmed backdrop and a centred panel; the popup's background and content. Returns the panel.
    static engine::Transform& PopupFrame(engine::GameObject& root, UIWidget& popup, engine::Vector2 size,
                                         const std::string& titleKey);
    // The application's version in small grey text along the bottom of a settings card.
    static HUDApplicationVersion* VersionLine(engine::Transform& card);
    // A screen below the header: stretched, hidden at start, with a fading content part.
    static engine::Transform& Screen(engine::GameObject& root, UIWidget& screen);
};
