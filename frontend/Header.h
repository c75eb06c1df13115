#pragma once
// The bar above every main-menu screen: coins and gems, and the profile, back, settings and
// quit buttons; the back button stands in for the profile button away from the home screen.
#include "frontend/HeaderFlags.h"
#include "frontend/MainMenuScreenUpdatedEvent.h"
#include "online/UserUpdatedEvent.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class MainMenuWidget;

class Header : public UIComponentOf<HeaderFlags> {
public:
    engine::Ref<UIComponent> profile;
    engine::Ref<UIComponent> back;
    engine::Ref<ui::Text> goldLabel;
    engine::Ref<ui::Text> gemsLabel;
    engine::Ref<MainMenuWidget> mainMenuWidget;

    void OnInit() override;
    void OnTriggerProfile();
    void OnTriggerSettings();
    void OnTriggerQuit();

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnUserUpdated(const UserUpdatedEvent& e);
    void OnScreenUpdated(const MainMenuScreenUpdatedEvent& e);
    MainMenuWidget* Menu();
    bool listening_ = false;
};
