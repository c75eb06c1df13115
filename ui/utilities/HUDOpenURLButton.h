#pragma once
// Opens its web address in the system browser when its own button is clicked.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

class HUDOpenURLButton : public engine::Component {
public:
    std::string URL;
    engine::Ref<ui::Button> urlButton;

protected:
    void OnEnable() override;

private:
    bool registered = false;
};
