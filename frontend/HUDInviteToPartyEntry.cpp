/*
 * Draws one friend in the invite popup and decides whether a click sends an invitation. UpdateView
 * stores party membership and presence while drawing, and the click handler relies on those stored
 * values instead of asking the live service again. A row without a friend is reset and hidden.
 */
#include "frontend/HUDInviteToPartyEntry.h"

#include "core/localization/LocalizationService.h"
#include "frontend/FriendRowHelpers.h"
#include "online/LiveService.h"
#include "platform/engine/GameObject.h"

void HUDInviteToPartyEntry::UpdateView() {
    if (!apiFriend) {
        ResetEntry();
        return;
    }
    LiveService* live = Singleton<LiveService>::HasInstance() ? LiveService::Instance() : nullptr;
    // Without a live service the friend counts as not being in the party.
    isInMyParty = live && live->IsFriendInMyParty(apiFriend->id);
    GetGameObject().SetActive(true);
    FriendRowHelpers::SetAvatarIcon(userIcon.Get(), apiFriend->GetAvatar());
    if (ui::Text* t = username.Get()) t->SetText(apiFriend->GetFullUserName());
    // Must come before SetStatusColor, which picks the colour from the playerStatus set here.
    SetPlayerStatus(apiFriend->status);
    SetStatusColor();
}

void HUDInviteToPartyEntry::SetPlayerStatus(const std::string& status) {
    playerStatus = FriendRowHelpers::StatusNamed(status, playerStatus);
    if (ui::Text* t = statusText.Get()) t->SetText(TranslateOrKey(status));
}

void HUDInviteToPartyEntry::SetStatusColor() {
    if (ui::Text* t = statusText.Get()) t->color = colors.For(playerStatus);
}

void HUDInviteToPartyEntry::ResetEntry() {
    HUDPartyEntryBase::ResetEntry();
    apiFriend.reset();
    playerStatus = PlayerStatusEnum::offline;
    isInMyParty = false;
    GetGameObject().SetActive(false);
}

void HUDInviteToPartyEntry::OnTriggerInviteFriendToParty() {
    if (!Singleton<LiveService>::HasInstance() || !LiveService::Instance() || !apiFriend) return;
    // Membership is tested first, so a party member who is also in game gets the party message.
    if (isInMyParty) return FriendRowHelpers::Toast("in_party_message");
    if (playerStatus == PlayerStatusEnum::ingame) return FriendRowHelpers::Toast("player_in_game_message");
    if (playerStatus == PlayerStatusEnum::offline) return FriendRowHelpers::Toast("player_offline_message");
    FriendRowHelpers::SendPartyInvite(apiFriend->GetId());
}
