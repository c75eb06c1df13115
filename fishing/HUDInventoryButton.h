#pragma once
// The fishing HUD's inventory button; after a purchase request it points at itself with a bubble.
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIComponent.h"

class TooltipMessage;
struct GamePlayerFishBuyItem;

class HUDInventoryButton : public UIComponent {
public:
    static constexpr float kTooltipSeconds = 5;

    engine::Ref<ui::Button> button;
    engine::Ref<engine::GameObject> keyLabel;
    engine::Ref<TooltipMessage> tooltip;

    void OnInit() override;
    void OnTriggerInventory();

protected:
    void OnDestroy() override;

private:
    void OnFishBuyItem(const GamePlayerFishBuyItem& e);
};
