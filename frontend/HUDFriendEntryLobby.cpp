/*
 * Adds a button to the friend row that sends the friend the share code of the current game. Each
 * status update shows or hides that button. The toast of the last invitation is remembered, and
 * clicks are ignored while that reference is set.
 */
#include "frontend/HUDFriendEntryLobby.h"

#include <string>

#include "core/TransformExtensions.h"
#include "core/localization/LocalizationService.h"
#include "match/GameRunner.h"
#include "online/LiveService.h"
#include "ui/PopupMessage.h"
#include "ui/PopupMessageService.h"

void HUDFriendEntryLobby::OnInit() {
    HUDFriendEntry::OnInit();
    FindInviteButton();
}

void HUDFriendEntryLobby::FindInviteButton() {
    engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), "InviteButton");
    inviteButton = t ? t->GetGameObject().GetComponent<ui::Button>() : nullptr;
    ui::Button* b = inviteButton.Get();
    if (!b) return;
    // This method can run again after OnInit, so old handlers are dropped to leave the button with
    // exactly one.
    b->onClick.RemoveAllListeners();
    engine::Ref<HUDFriendEntryLobby> self(this);
    b->onClick.AddListener([self] {
        if (HUDFriendEntryLobby* e = self.Get()) e->InvitePlayerServer();
    });
}

void HUDFriendEntryLobby::SetPlayerStatus(const std::string& status) {
    HUDFriendEntry::SetPlayerStatus(status);
    // Searches again if OnInit did not find the button.
    if (!inviteButton) FindInviteButton();
    if (ui::Button* b = inviteButton.Get()) b->GetGameObject().SetActive(status == "online");
}

void HUDFriendEntryLobby::InvitePlayerServer() {
    GameRunner* runner = GameRunner::Current();
    if (!runner || !runner->ShareCode() || runner->ShareCode()->empty() || invitePopupMessage) return;
    if (!apiFriend) return;
    PopupMessageService* messages = PopupMessageService::Instance();
    PopupMessage* toast = messages ? messages->ShowMessage(TranslateOrKey(kInvitationSent)) : nullptr;
    // If no toast could be shown the reference stays null, but the invitation is still sent below.
    invitePopupMessage = toast ? &toast->GetGameObject() : nullptr;
    LiveService* live = Singleton<LiveService>::HasInstance() ? LiveService::Instance() : nullptr;
    if (live) live->SendServerInvite(std::to_string(apiFriend->GetId()), *runner->ShareCode());
}
