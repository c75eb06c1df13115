#pragma once
// The lobby's leave button: asks for confirmation, then leaves the match server.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

class HUDLeaveMatch : public engine::Component {
public:
    static constexpr const char* TID_LEAVE = "yes";
    static constexpr const char* TID_CANCEL = "cancel";
    static constexpr const char* TID_LEAVE_CONFIRMATION = "leave_confirmation";

    engine::Ref<ui::Button> leaveButton;

    void ShowConfirmation();

protected:
    void OnStart() override;
};
