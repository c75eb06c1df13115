#pragma once
// The typed popup requests served by the popup manager besides the confirmation. Their payload
// fields belong to the screens that send them and are added with those screens.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameEvent.h"
#include "core/data/DataFishingItem.h"
#include "ui/FishingLeaderboardPlayer.h"
#include "online/records/ApiDate.h"
#include "online/records/ApiQuest.h"
#include "online/records/ApiUserReward.h"
#include "ui/PopupEvents.h"
#include "ui/ShopEntryPriceData.h"

// Base of the shop's buy requests.
template <class T>
struct PopupBuyEvent : ShowPopupWithTypeEvent<T> {
    // Absent: the popup's price display keeps what it showed.
    std::optional<ShopEntryPriceData> priceData;
    ApiDate expires;
    std::function<void()> onCancel;
    std::function<void()> onPurchase;
};

struct ShowRewardsEvent : ShowPopupWithTypeEvent<ShowRewardsEvent> {
    // Revealed one after another, items first, then coins, gems and packs.
    std::vector<ApiUserReward> rewardsToShow;
};
// Raised with true when the rewards popup opens and with false once the last reward is confirmed.
struct ShowRewardsUpdatedEvent : GameEvent {
    bool isShowingRewards = false;
};
struct PopupBuySuitEvent : PopupBuyEvent<PopupBuySuitEvent> {
    std::string rarity;
    std::string suitSku;
    std::vector<ApiUserReward> rewards;
};
struct PopupBuyItemEvent : PopupBuyEvent<PopupBuyItemEvent> {
    std::string itemSku;
};
struct PopupBuyPackEvent : PopupBuyEvent<PopupBuyPackEvent> {
    int32_t packId = 0;
    std::string packSku;
};
struct PopupLoginEvent : ShowPopupWithTypeEvent<PopupLoginEvent> {
    // Start the Discord login as soon as the popup receives the request.
    bool triggerDiscord = false;
};
struct PopupFishingBuyEvent : ShowPopupWithTypeEvent<PopupFishingBuyEvent> {
    int32_t price = 0;
    int32_t playerCredits = 0;
    std::shared_ptr<const DataFishingItem> dataFishingItem;
    std::function<void()> onCancel;
    std::function<void()> onConfirm;
};
struct PopupFishingSellEvent : ShowPopupWithTypeEvent<PopupFishingSellEvent> {
    int32_t itemsAmount = 0;
    int32_t sellingAmount = 0;
    std::function<void()> onSellItems;
};
// One section of the quests popup: its title, its countdown's caption and its quests.
struct QuestSectionData {
    std::string sectionName;
    std::string sectionTimerDescription;
    std::vector<ApiQuest> quests;
};
struct PopupQuestsEvent : ShowPopupWithTypeEvent<PopupQuestsEvent> {
    // Section key -> data, in section order.
    std::vector<std::pair<std::string, QuestSectionData>> sectionKeyToData;
};
struct PopupFishCaughtEvent : ShowPopupWithTypeEvent<PopupFishCaughtEvent> {
    std::shared_ptr<const DataFishingItem> fish;
    float fishWeight = 0;
    float highestWeight = 0;
    bool isNew = false;
};
struct PopupFishingWikiEvent : ShowPopupWithTypeEvent<PopupFishingWikiEvent> {
    std::vector<uint8_t> newWikiItems;
};
struct PopupFishingWikiItemEvent : ShowPopupWithTypeEvent<PopupFishingWikiItemEvent> {
    std::shared_ptr<const DataFishingItem> wikiItemData;
    float highestWeight = 0;
};
struct PopupFishingLeaderboardEvent : ShowPopupWithTypeEvent<PopupFishingLeaderboardEvent> {
    std::vector<FishingLeaderboardPlayer> players;
};
