#pragma once
// Plain screens shown until the front-end's own screens exist: a label that says where the
// client is and, in the main menu, who is signed in with what currencies.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class PlaceholderScreen : public engine::Component {
 public:
  enum class Kind { Splash, Loading, MainMenu, Error };
  Kind kind = Kind::Splash;
  engine::Ref<ui::Text> label;

  // The label's text for this kind of screen as things stand.
  std::string Describe() const;

 protected:
  void OnUpdate() override;
};
