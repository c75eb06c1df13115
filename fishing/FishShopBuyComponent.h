/*
 * Declares how a tab becomes cards: tabType selects a list in typeToSkus, Render fills the
 * inherited card list from it, and purchases return through OnBuyItem.
 */
#pragma once
// The fish shop's buy counter: rods and backpacks for fishing credits, one tab each.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/data/DataFishingType.h"
#include "fishing/FishShopBaseComponent.h"

class FishShopTabButton;

class FishShopBuyComponent : public FishShopBaseComponent {
public:
    static constexpr const char* kEntryTemplate = "Prefabs/UI/Fishing/Shop/FishShopBuyItemEntry";

    engine::Ref<engine::Transform> tabButtonsParent;
    std::vector<engine::Ref<FishShopTabButton>> tabButtons;
    DataFishingType tabType = DataFishingType::Rod;
    // The order within a list is the order of the cards. A type without a list makes Render return
    // early.
    std::map<DataFishingType, std::vector<std::string>> typeToSkus;

    FishShopBuyComponent();
    void OnInit() override;
    void OnTabClicked(DataFishingType type);
    void Render() override;
    void OnBuyItem(uint8_t itemId, int quantity);
};
