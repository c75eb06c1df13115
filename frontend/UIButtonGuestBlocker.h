#pragma once
// On a button: a guest gets the guest-blocker popup instead of the button's action.
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIEvent.h"
#include "ui/UIComponent.h"

class UIButtonGuestBlocker : public UIComponent {
public:
    ui::UIEvent<> OnClickedLoggedIn;
    engine::Ref<ui::Button> mButton;

    int AddClickLoggedListener(std::function<void()> action) {
        return OnClickedLoggedIn.AddListener(std::move(action));
    }
    void RemoveClickLoggedListener(int id) { OnClickedLoggedIn.RemoveListener(id); }
    void OnInit() override;
    void OnClick();
};
