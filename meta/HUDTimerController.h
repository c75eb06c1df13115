#pragma once
// Counts down to an expiry date and hides itself when there is none or it has passed.
#include <optional>
#include <string>

#include "core/Formatter.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class HUDTimerController : public UIComponent {
public:
    void OnInit() override;
    // Sets or clears the expiry; true when there is one.
    bool SetExpiresAt(const std::string& expires);
    const std::optional<DateTime>& ExpiresAt() const { return expiresAt; }

    engine::Ref<ui::Text> timerText;

protected:
    void OnUpdate() override;

private:
    std::optional<DateTime> expiresAt;
};
