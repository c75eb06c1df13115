/*
 * Turns a reward record into catalogue data and a picture. SetRewardData calls OnRewardDataSet,
 * which looks the sku up and keeps the result, or null when the service is absent; a later Render
 * calls RenderItemImage, which draws from what was stored. Entries without data fall back to the
 * base picture, which also switches the outline off. The currency entry needs no lookup and adds
 * an amount that follows the entry's state.
 */
#include "meta/DailyRewardEntries.h"

#include <cctype>

#include "core/data/DataCosmeticType.h"
#include "core/data/DataService.h"
#include "online/ShopService.h"

namespace {
DataService* Data() { return DataService::Instance(); }
}  // namespace

void DailyRewardItemEntry::OnRewardDataSet() {
    ShopService* shop = ShopService::Instance();
    itemData = shop ? shop->GetItemBySku(rewardData.itemSku) : nullptr;
}

void DailyRewardCosmeticEntry::OnRewardDataSet() {
    DailyRewardItemEntry::OnRewardDataSet();
    cosmeticData = Data() ? Data()->GetCosmeticBySku(rewardData.itemSku) : nullptr;
}

void DailyRewardCosmeticEntry::RenderItemImage() {
    auto shown = cosmeticData;
    // A variation borrows the picture of its parent cosmetic; -1 marks one without a parent. If
    // the parent isn't found, the base picture is used.
    if (shown && shown->parentId != -1 && Data()) shown = Data()->GetCosmeticById(shown->parentId);
    if (!shown) return DailyRewardEntry::RenderItemImage();
    SetSprite("Textures/Cosmetic/" + std::string(EnumName(shown->type)) + "/" + shown->internalName);
}

void DailyRewardDanceEntry::OnRewardDataSet() {
    DailyRewardItemEntry::OnRewardDataSet();
    danceData = Data() ? Data()->GetEmoteDanceBySku(rewardData.itemSku) : nullptr;
}

void DailyRewardDanceEntry::RenderItemImage() {
    if (!danceData) return DailyRewardEntry::RenderItemImage();
    SetSprite("Textures/Cosmetic/Emotes/" + danceData->internalName);
}

void DailyRewardPetEntry::OnRewardDataSet() {
    DailyRewardItemEntry::OnRewardDataSet();
    petData = Data() ? Data()->GetPetBySku(rewardData.itemSku) : nullptr;
}

void DailyRewardPetEntry::RenderItemImage() {
    if (!petData) return DailyRewardEntry::RenderItemImage();
    SetSprite("Textures/Cosmetic/Pets/" + petData->internalName);
}

void DailyRewardPackEntry::OnRewardDataSet() { packData = Data() ? Data()->GetPackBySku(rewardData.packSku) : nullptr; }

void DailyRewardPackEntry::RenderItemImage() {
    if (!packData) return DailyRewardEntry::RenderItemImage();
    SetSprite("Textures/Shop/Packs/" + packData->internalName);
}

void DailyRewardCurrencyEntry::OnRewardDataSet() {
    currencyType = rewardData.type;
    quantity = rewardData.quantity;
}

void DailyRewardCurrencyEntry::RenderItemImage() {
    std::string type = currencyType;
    // Only the folder name is capitalised: "coins" gives "Textures/Shop/Coins/coinsPack1". The
    // cast is needed because toupper is undefined for negative char values.
    if (!type.empty()) type[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(type[0])));
    SetSprite("Textures/Shop/" + type + "/" + currencyType + "Pack1");
}

void DailyRewardCurrencyEntry::ShowAmount(bool shown) {
    if (!quantityLabel) return;
    quantityLabel->GetGameObject().SetActive(shown);
    if (shown) quantityLabel->SetText("x" + std::to_string(quantity));
}

void DailyRewardCurrencyEntry::Render() {
    // The base Render hides the quantity label, so the amount has to be shown after it.
    DailyRewardEntry::Render();
    ShowAmount(true);
}

void DailyRewardCurrencyEntry::LockEntry() {
    // NextToClaimEntry also goes through this override, so tomorrow's amount stays hidden too.
    DailyRewardEntry::LockEntry();
    ShowAmount(false);
}

void DailyRewardCurrencyEntry::UnlockEntry() {
    DailyRewardEntry::UnlockEntry();
    ShowAmount(true);
}

void DailyRewardCurrencyEntry::ClaimedEntry() {
    DailyRewardEntry::ClaimedEntry();
    ShowAmount(true);
}
