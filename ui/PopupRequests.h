#pragma once
// The typed popup requests served by the popup manager besides the confirmation. Their payload
// fields belong to the screens that send them and are added with those screens.
#include "ui/PopupEvents.h"

struct ShowRewardsEvent : ShowPopupWithTypeEvent<ShowRewardsEvent> {};
struct PopupBuySuitEvent : ShowPopupWithTypeEvent<PopupBuySuitEvent> {};
struct PopupBuyItemEvent : ShowPopupWithTypeEvent<PopupBuyItemEvent> {};
struct PopupBuyPackEvent : ShowPopupWithTypeEvent<PopupBuyPackEvent> {};
struct PopupLoginEvent : ShowPopupWithTypeEvent<PopupLoginEvent> {};
struct PopupFishingBuyEvent : ShowPopupWithTypeEvent<PopupFishingBuyEvent> {};
struct PopupFishingSellEvent : ShowPopupWithTypeEvent<PopupFishingSellEvent> {};
struct PopupQuestsEvent : ShowPopupWithTypeEvent<PopupQuestsEvent> {};
struct PopupFishCaughtEvent : ShowPopupWithTypeEvent<PopupFishCaughtEvent> {};
struct PopupFishingWikiEvent : ShowPopupWithTypeEvent<PopupFishingWikiEvent> {};
struct PopupFishingWikiItemEvent : ShowPopupWithTypeEvent<PopupFishingWikiItemEvent> {};
struct PopupFishingLeaderboardEvent : ShowPopupWithTypeEvent<PopupFishingLeaderboardEvent> {};
