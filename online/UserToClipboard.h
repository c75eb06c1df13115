#pragma once
// Copies the signed-in player's friend code ("name#code") when its own button is clicked.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

class UserToClipboard : public engine::Component {
public:
    engine::Ref<ui::Button> m_Button;

    void ClopyToClipboard();

protected:
    void OnCreate() override;
};
