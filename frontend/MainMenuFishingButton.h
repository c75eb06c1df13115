#pragma once
// The fishing button: starts the fishing mode while the session's configuration enables it.
#include "online/LiveServiceEvents.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIComponent.h"

class MainMenuFishingButton : public UIComponent {
public:
    engine::Ref<ui::Button> button;
    bool isActive = false;

    void OnInit() override;
    void StartFishing();
    void ApplyConfiguration();

protected:
    void OnDestroy() override;

private:
    void OnSessionStartExtra(const SessionStartExtraEvent&) { ApplyConfiguration(); }
    bool listening_ = false;
};
