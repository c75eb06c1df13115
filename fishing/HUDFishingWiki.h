#pragma once
// The fishing HUD's wiki button: notes kinds caught for the first time, points at itself with a
// bubble, and opens the wiki with those kinds marked new.
#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIComponent.h"

class TooltipMessage;
struct GamePlayerFishCaughtEvent;

class HUDFishingWiki : public UIComponent {
public:
    static constexpr float kTooltipSeconds = 5;

    engine::Ref<ui::Button> button;
    std::vector<uint8_t> newFishes;
    engine::Ref<TooltipMessage> tooltip;

    void OnInit() override;
    void OnGamePlayerFishCaught(const GamePlayerFishCaughtEvent& e);
    void OnButtonClick();

protected:
    void OnUpdate() override;
    void OnDestroy() override;
};
