#pragma once
// The card of a suit: a bundle of cosmetics shown as the pictures of its rewards, its name with
// the word Pack under it.
#include <string>
#include <vector>

#include "meta/ShopSectionEntry.h"
#include "online/records/ApiUserReward.h"

class ShopSectionSuitEntry : public ShopSectionEntry {
public:
    static constexpr const char* kSlot = "Prefabs/UI/Shop/Slots/SuitSlot";
    static constexpr const char* COSMETIC_ICON_FORMAT = "Textures/Cosmetic/{0}/{1}";

    void OnInit() override;
    void SetSuitName(const std::string& name) { suitName = name; }
    // The item skus of the rewards, in order.
    void SetSuitRewards(const std::vector<ApiUserReward>& rewards);
    void Render() override;
    void RenderWithoutVisualOverrides() override;

    std::vector<std::string> rewardsSku;
    std::string suitName;
};
