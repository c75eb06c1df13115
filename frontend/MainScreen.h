#pragma once
// The home screen of the main menu; offers the shop only where the backend enables it.
#include "frontend/MainScreenFlags.h"
#include "online/UserUpdatedEvent.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIWidget.h"

class MainScreen : public UIWidgetOf<MainScreenFlags> {
public:
    engine::Ref<ui::Button> shopButton;
    engine::Ref<ui::Button> dailyRewardsButton;

    void OnInit() override;
    // Whether the shop is offered now.
    static bool ShopOffered();

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnUserUpdated(const UserUpdatedEvent& e);
    bool listening_ = false;
};
