#pragma once
// The typed popup requests served by the popup manager besides the confirmation. Their payload
// fields belong to the screens that send them and are added with those screens.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/DataFishingItem.h"
#include "match/payloads/FishingLeaderboardPlayer.h"
#include "online/records/ApiDate.h"
#include "online/records/ApiUserReward.h"
#include "ui/PopupEvents.h"

// Base of the shop's buy requests.
template <class T>
struct PopupBuyEvent : ShowPopupWithTypeEvent<T> {
    ApiDate expires;
    std::function<void()> onCancel;
    std::function<void()> onPurchase;
};

struct ShowRewardsEvent : ShowPopupWithTypeEvent<ShowRewardsEvent> {
    // Revealed one after another, in list order.
    std::vector<ApiUserReward> rewardsToShow;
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
struct PopupQuestsEvent : ShowPopupWithTypeEvent<PopupQuestsEvent> {};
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
