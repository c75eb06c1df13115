#include "meta/HUDCurrencyReward.h"

#include "meta/MetaLayout.h"

void HUDCurrencyReward::OnInit() {
    HUDReward::OnInit();
    itemQuantityText = metalayout::FindText(GetTransform(), "ItemQuantityLabel");
}

void HUDCurrencyReward::Render() {
    if (itemQuantityText) itemQuantityText->SetText("x" + std::to_string(quantity));
    PlayAudio(SoundRarity());
}
