/*
 * Enters the popup prefab paths under their types into a registry supplied by the caller, through
 * one small lambda.
 */
#include "frontend/FrontendPrefabs.h"

void FrontendPrefabs::AddTo(PopupDataAsset& registry) {
    auto add = [&registry](PopupType type, const char* path) {
        // The test keeps a path registered earlier; plain assignment would overwrite a caller's
        // own choice. It also makes a second call harmless.
        if (!registry.popupsData.count(type)) registry.popupsData[type] = path;
    };
    add(PopupType::AlphaTest, kAlphaTestPopup);
    add(PopupType::GuestActions, kGuestActionsPopup);
    add(PopupType::HowToPlay, kHowToPlayPopup);
    add(PopupType::Login, kLoginPopup);
    add(PopupType::GuestBlocker, kGuestBlockerPopup);
    add(PopupType::ProfileAvatarChooser, kAvatarChooserPopup);
    add(PopupType::FriendCodeChooser, kFriendCodeChooserPopup);
    add(PopupType::MatchmakingOptions, kMatchmakingPopup);
    add(PopupType::InviteToParty, kInviteToPartyPopup);
    add(PopupType::AddFriend, kAddFriendPopup);
}
