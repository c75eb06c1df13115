#pragma once
// Opens a popup by its type when the button on its object is clicked.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/PopupEvents.h"
#include "ui/PopupType.h"

class ButtonShowPopup : public engine::Component {
public:
    PopupType popupToShow = PopupType::None;
    engine::Ref<ui::Button> button;
    // One event reused for every click.
    std::optional<ShowPopupEvent> showPopupEvent;

    void OnShowPopup();

protected:
    void OnStart() override;
};
