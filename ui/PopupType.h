#pragma once
#include <cstdint>
#include <string_view>

// Every popup the popup manager can show; there is no value 11.
enum class PopupType : int32_t {
    AddFriend = 0,
    AlphaTest = 1,
    Confirmation = 2,
    SimplerConfirmation = 3,
    EditName = 4,
    FriendCodeChooser = 5,
    GuestActions = 6,
    GuestBlocker = 7,
    HowToPlay = 8,
    ProfileAvatarChooser = 9,
    InviteToParty = 10,
    MatchmakingOptions = 12,
    Login = 13,
    ShowRewards = 14,
    CosmeticBuyConfirmation = 15,
    EmoteBuyConfirmation = 16,
    PetBuyConfirmation = 17,
    GemsBuyConfirmation = 18,
    GoldBuyConfirmation = 19,
    PackItemsBuyConfirmation = 20,
    PackSuitConfirmation = 21,
    PackBuyConfirmation = 22,
    FishingBuyConfirmation = 23,
    FishingSellConfirmation = 24,
    FishCaught = 25,
    HowToFish = 26,
    FishingQuests = 27,
    FishingWiki = 28,
    FishingWikiItem = 29,
    FishingLeaderboard = 30,
    None = 31,
};

// The value's name ("Confirmation"); the number for a value outside the enumeration.
std::string_view PopupTypeName(PopupType type);
