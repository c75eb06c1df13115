#pragma once
// The paths of the front end's templates, and its popup types for a popup registry.
#include "ui/PopupDataAsset.h"

struct FrontendPrefabs {
    static constexpr const char* kAlphaTestPopup = "Prefabs/UI/Popups/AlphaTestPopup";
    static constexpr const char* kGuestActionsPopup = "Prefabs/UI/Popups/GuestActionsPopup";
    static constexpr const char* kGuestBlockerPopup = "Prefabs/UI/Popups/GuestBlockerPopup";
    static constexpr const char* kHowToPlayPopup = "Prefabs/UI/Popups/HowToPlayPopup";
    static constexpr const char* kLoginPopup = "Prefabs/UI/Popups/LoginPopup";
    static constexpr const char* kMatchmakingPopup = "Prefabs/UI/Popups/SearchMatchmakingPopup";
    static constexpr const char* kInviteToPartyPopup = "Prefabs/UI/Popups/InviteToPartyPopup";
    static constexpr const char* kAddFriendPopup = "Prefabs/UI/Popups/AddFriendPopup";
    static constexpr const char* kAvatarChooserPopup = "Prefabs/UI/Profile/AvatarChooserWidget";
    static constexpr const char* kFriendCodeChooserPopup = "Prefabs/UI/Profile/FriendCodeChooserWidget";
    static constexpr const char* kStatEntry = "Prefabs/UI/Profile/StatEntry";
    static constexpr const char* kAvatarEntry = "Prefabs/UI/Profile/AvatarEntry";
    // Screens other folders may supply; the menu takes them in when registered.
    static constexpr const char* kShopScreen = "Prefabs/UI/Shop/ShopScreen";
    static constexpr const char* kCosmeticRoom = "Prefabs/UI/CosmeticRoom/CosmeticRoomWidget";
    static constexpr const char* kDailyRewardsScreen = "Prefabs/UI/DailyRewards/DailyRewardsScreen";

    // Adds the front end's popup types to a registry (entries already there are kept).
    static void AddTo(PopupDataAsset& registry);
};
