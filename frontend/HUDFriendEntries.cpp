/*
 * Draws friend rows and request rows from their optional records and turns button clicks into
 * actions. UpdateEntry hides a row without a record and otherwise fills it in; for a friend, the
 * status string becomes playerStatus first and the colour is then taken from that. Party invites
 * are sent by the row itself, while removing, accepting and rejecting are passed to callbacks
 * installed by the row's owner.
 */
#include "frontend/HUDFriendEntries.h"

#include "core/TransformExtensions.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/TextLocalizationHandler.h"
#include "frontend/FriendRowHelpers.h"
#include "online/LiveService.h"
#include "platform/engine/GameObject.h"

namespace {
ui::Button* ButtonNamed(engine::Transform& root, const char* name) {
    engine::Transform* t = TransformExtensions::FindRecursive(&root, name);
    return t ? t->GetGameObject().GetComponent<ui::Button>() : nullptr;
}
}  // namespace

void HUDFriendEntry::OnInit() {
    HUDFriendEntryBase::OnInit();
    inviteToPartyButton = ButtonNamed(GetTransform(), "InviteToPartyButton");
    // The click handler captures a Ref instead of this and tests it on each click, so a click does
    // nothing once the Ref no longer yields a row.
    engine::Ref<HUDFriendEntry> self(this);
    if (ui::Button* b = inviteToPartyButton.Get())
        b->onClick.AddListener([self] {
            if (HUDFriendEntry* e = self.Get()) e->InviteFriendToParty();
        });
}

void HUDFriendEntry::UpdateEntry() {
    if (!apiFriend) {
        GetGameObject().SetActive(false);
        return;
    }
    LiveService* live = Singleton<LiveService>::HasInstance() ? LiveService::Instance() : nullptr;
    // The button shows only for an online friend who is not in my party. Without a live service
    // the party test counts as false, so the status alone decides.
    if (ui::Button* b = inviteToPartyButton.Get())
        b->GetGameObject().SetActive(!(live && live->IsFriendInMyParty(apiFriend->id)) &&
                                     apiFriend->status == "online");
    GetGameObject().SetActive(true);
    if (ui::Text* t = usernameText.Get()) t->SetText(apiFriend->GetFullUserName());
    FriendRowHelpers::SetAvatarIcon(userIcon.Get(), apiFriend->GetAvatar());
    SetPlayerStatus(apiFriend->status);
    SetStatusColor();
}

void HUDFriendEntry::SetPlayerStatus(const std::string& status) {
    // Done before the text check because colouring, sorting and the invite checks read
    // playerStatus even when the row has no status text.
    playerStatus = FriendRowHelpers::StatusNamed(status, playerStatus);
    ui::Text* t = statusText.Get();
    if (!t) return;
    // The status word follows later language changes too.
    auto* words = t->GetGameObject().GetComponent<TextLocalizationHandler>();
    if (!words) {
        words = t->GetGameObject().AddComponent<TextLocalizationHandler>();
        words->textMesh = t;
    }
    // The raw status is used as the translation key, so "online" looks up the key "online". The
    // handler is added once and reused for later statuses.
    words->SetTranslationKey(status);
    words->ForceTranslate();
}

void HUDFriendEntry::SetStatusColor() {
    if (ui::Text* t = statusText.Get()) t->color = colors.For(playerStatus);
}

void HUDFriendEntry::InviteFriendToParty() {
    LiveService* live = Singleton<LiveService>::HasInstance() ? LiveService::Instance() : nullptr;
    if (!live || !apiFriend) return;
    if (!live->GetPartyData()) live->CreateParty();
    // Only ingame and offline are turned away with a toast; any other status goes on to the
    // invite.
    if (playerStatus == PlayerStatusEnum::ingame) return FriendRowHelpers::Toast("player_in_game_message");
    if (playerStatus == PlayerStatusEnum::offline) return FriendRowHelpers::Toast("player_offline_message");
    FriendRowHelpers::SendPartyInvite(apiFriend->GetId());
}

void HUDFriendEntry::OnTriggerRemoveFriend() {
    if (OnRemoveFriend) OnRemoveFriend(*this);
}

void HUDFriendEntry::ResetEntry() {
    // With the record gone, a later UpdateEntry keeps the row hidden until SetFriendInfo supplies
    // a new friend.
    apiFriend.reset();
    playerStatus = PlayerStatusEnum::offline;
    GetGameObject().SetActive(false);
}

void HUDFriendRequestEntry::OnInit() {
    HUDFriendEntryBase::OnInit();
    acceptButton = ButtonNamed(GetTransform(), "AcceptBtn");
    rejectButton = ButtonNamed(GetTransform(), "RejectBtn");
    engine::Ref<HUDFriendRequestEntry> self(this);
    if (ui::Button* b = acceptButton.Get())
        b->onClick.AddListener([self] {
            if (HUDFriendRequestEntry* e = self.Get()) e->AcceptFriendRequest();
        });
    if (ui::Button* b = rejectButton.Get())
        b->onClick.AddListener([self] {
            if (HUDFriendRequestEntry* e = self.Get()) e->RejectFriendRequest();
        });
}

void HUDFriendRequestEntry::UpdateEntry() {
    if (!apiFriendRequest) {
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    FriendRowHelpers::SetAvatarIcon(userIcon.Get(), apiFriendRequest->GetAvatar());
    if (ui::Text* t = usernameText.Get()) t->SetText(apiFriendRequest->GetFullFriendRequestname());
}

void HUDFriendRequestEntry::AcceptFriendRequest() {
    if (OnAcceptFriendRequest) OnAcceptFriendRequest(*this);
}

void HUDFriendRequestEntry::RejectFriendRequest() {
    if (OnRejectFriendRequest) OnRejectFriendRequest(*this);
}

void HUDFriendRequestEntry::ResetEntry() { GetGameObject().SetActive(false); }
