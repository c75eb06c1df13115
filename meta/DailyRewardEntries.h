/*
 * The catalogue and pack kinds look up the reward's sku in OnRewardDataSet and keep the record,
 * which the picture overrides then read. Catalogue items share the shop lookup in
 * DailyRewardItemEntry, so a subclass that overrides OnRewardDataSet has to call it or lose its
 * rarity. Packs and currencies derive from the base entry directly.
 */
#pragma once
// The kinds of daily reward entry: a catalogue item (cosmetic, dance, pet), a pack, coins or gems.
#include <memory>
#include <string>

#include "core/data/DataCosmetic.h"
#include "core/data/DataEmoteDance.h"
#include "core/data/DataPack.h"
#include "core/data/DataPet.h"
#include "meta/DailyRewardEntry.h"
#include "online/records/ApiShopItem.h"

class DailyRewardItemEntry : public DailyRewardEntry {
public:
    void OnRewardDataSet() override;
    std::shared_ptr<ApiShopItem> itemData;

protected:
    // Without a shop item the tag takes the colour of "Common".
    std::string Rarity() const override { return itemData ? itemData->rarity : "Common"; }
};

class DailyRewardCosmeticEntry : public DailyRewardItemEntry {
public:
    void OnRewardDataSet() override;
    void RenderItemImage() override;
    std::shared_ptr<const DataCosmetic> cosmeticData;
};

class DailyRewardDanceEntry : public DailyRewardItemEntry {
public:
    DailyRewardDanceEntry() { itemOutLine = 3; }
    void OnRewardDataSet() override;
    void RenderItemImage() override;
    std::shared_ptr<const DataEmoteDance> danceData;
};

class DailyRewardPetEntry : public DailyRewardItemEntry {
public:
    void OnRewardDataSet() override;
    void RenderItemImage() override;
    std::shared_ptr<const DataPet> petData;
};

class DailyRewardPackEntry : public DailyRewardEntry {
public:
    void OnRewardDataSet() override;
    void RenderItemImage() override;
    std::shared_ptr<const DataPack> packData;

protected:
    // Fixed, as this kind keeps no shop item to read a rarity from.
    std::string Rarity() const override { return "Epic"; }
};

class DailyRewardCurrencyEntry : public DailyRewardEntry {
public:
    void OnRewardDataSet() override;
    void Render() override;
    void RenderItemImage() override;
    void LockEntry() override;
    void UnlockEntry() override;
    void ClaimedEntry() override;
    // Kept as the reward spells it, since it forms part of the sprite path.
    std::string currencyType;
    int32_t quantity = 0;

private:
    void ShowAmount(bool shown);
};
