/*
 * Shows a won amount, so 50 reads "x50", and plays the sound of the rarity its subclass names.
 */
#include "meta/HUDCurrencyReward.h"

#include "ui/Layout.h"

void HUDCurrencyReward::OnInit() {
    HUDReward::OnInit();
    itemQuantityText = layout::FindText(GetTransform(), "ItemQuantityLabel");
}

void HUDCurrencyReward::Render() {
    if (itemQuantityText) itemQuantityText->SetText("x" + std::to_string(quantity));
    PlayAudio(SoundRarity());
}
