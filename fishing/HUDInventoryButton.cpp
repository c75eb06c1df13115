/*
 * Wires a HUD button to the inventory key and hangs a timed bubble on it. OnInit finds the button
 * and hides its key label; a click hides the bubble and then triggers the inventory key through
 * InputService. The purchase listener lives from OnInit to OnDestroy, and the bubble it makes is
 * kept in tooltip so that the click can reach it.
 */
#include "fishing/HUDInventoryButton.h"

#include "core/EventManager.h"
#include "core/input/InputService.h"
#include "core/localization/LocalizationService.h"
#include "fishing/FishingItemDisplay.h"
#include "match/GamePlayerEvents.h"
#include "ui/tooltips/TooltipMessage.h"
#include "ui/tooltips/TooltipService.h"

void HUDInventoryButton::OnInit() {
    UIComponent::OnInit();
    button = GetGameObject().GetComponent<ui::Button>();
    keyLabel = fishingdisplay::NamedObject(GetTransform(), "HotKey");
    fishingdisplay::SetActive(keyLabel, false);
    if (auto* b = button.Get()) {
        engine::Ref<HUDInventoryButton> self(this);
        b->onClick.AddListener([self] {
            if (auto* h = self.Get()) h->OnTriggerInventory();
        });
    }
    if (auto* events = EventManager::Instance()) events->AddListener(this, &HUDInventoryButton::OnFishBuyItem);
}

void HUDInventoryButton::OnDestroy() {
    UIComponent::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &HUDInventoryButton::OnFishBuyItem);
}

void HUDInventoryButton::OnFishBuyItem(const GamePlayerFishBuyItem&) {
    if (auto* tips = TooltipService::Instance())
        tooltip = tips->ShowTooltip(TranslateOrKey("inventory_tooltip"), GetTransform().Position(), TooltipSide::right,
                                    kTooltipSeconds);
}

void HUDInventoryButton::OnTriggerInventory() {
    // The bubble may never have been shown or may already be gone, so the reference is checked
    // first.
    if (auto* t = tooltip.Get()) t->Hide();
    if (auto* input = InputService::Instance()) input->TriggerInventoryKey();
}
