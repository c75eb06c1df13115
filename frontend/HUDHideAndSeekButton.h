#pragma once
// The hide-and-seek button: shown with its countdown until the configured end.
#include <optional>

#include "core/Formatter.h"
#include "online/LiveServiceEvents.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class HUDHideAndSeekButton : public UIComponent {
public:
    engine::Ref<ui::Button> button;
    engine::Ref<ui::Text> timerText;
    bool isActive = false;
    std::optional<DateTime> activeUntil;

    void OnInit() override;
    void StartHideAndSeek();
    void ApplyConfiguration();
    // The countdown step at a given time (the device clock in play).
    void Tick(DateTime now);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnSessionStartExtra(const SessionStartExtraEvent&) { ApplyConfiguration(); }
    bool listening_ = false;
};
