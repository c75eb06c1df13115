/*
 * Switches a party slot between a member look and an invite look by setting the alpha of two
 * canvas groups. SetApiPartyData stores the player and redraws, and a missing player or an empty
 * friend code leads to ResetEntry. Clicking an empty slot raises the event for the invite popup.
 * User updates refresh the avatar of the slot that holds that user.
 */
#include "frontend/HUDPartySlot.h"

#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "online/UserService.h"
#include "ui/PopupEvents.h"

void HUDPartySlot::Initialize() {
    // Creation, UpdateView and ResetEntry all call this, and the flag keeps the click handler and
    // the event listener from being added twice.
    if (isInitialized) return;
    isInitialized = true;
    slotButton = GetGameObject().GetComponent<ui::Button>();
    engine::Ref<HUDPartySlot> self(this);
    if (ui::Button* b = slotButton.Get())
        b->onClick.AddListener([self] {
            if (HUDPartySlot* s = self.Get()) s->CheckIfCanTriggerPopup();
        });
    if (engine::GameObject* outdated = outdatedObject.Get()) outdated->SetActive(false);
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, &HUDPartySlot::OnUserUpdatedEvent);
}

void HUDPartySlot::OnDestroy() {
    if (isInitialized && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &HUDPartySlot::OnUserUpdatedEvent);
}

void HUDPartySlot::SetApiPartyData(const std::optional<ApiPartyPlayer>& player) {
    apiPartyPlayer = player;
    UpdateView();
}

void HUDPartySlot::UpdateView() {
    Initialize();
    if (!apiPartyPlayer || apiPartyPlayer->userFriendCode.empty()) {
        ResetEntry();
        return;
    }
    if (ui::CanvasGroup* g = PlayerGroup.Get()) g->SetAlpha(1);
    if (ui::CanvasGroup* g = inviteGroup.Get()) g->SetAlpha(0);
    if (ui::Image* b = background.Get()) b->color = backgroundPlayer;
    // An occupied slot takes no clicks; ResetEntry turns them on again.
    if (ui::Button* b = slotButton.Get()) b->interactable = false;
    if (ui::Text* t = username.Get()) t->SetText(apiPartyPlayer->name);
    const std::string& code = apiPartyPlayer->userFriendCode;
    // Only the part after the first '#' is compared with the user's code: "Ana#1234" gives "1234",
    // and a code without '#' gives an empty tail.
    const size_t hash = code.find('#');
    const std::string tail = hash == std::string::npos ? std::string() : code.substr(hash + 1);
    UserService* users = UserService::Instance();
    const bool mine = users && users->IsLoggedIn() && tail == users->GetUserNameCode();
    // For the local player the avatar comes from the user service, not from the party record. mine
    // can only be true when users is non-null.
    SetAvatar(mine ? users->GetUserAvatar() : apiPartyPlayer->GetAvatar());
}

void HUDPartySlot::ValidateVersionOutdated(const std::string& currentVersion) {
    if (!apiPartyPlayer) return;
    if (engine::GameObject* outdated = outdatedObject.Get())
        outdated->SetActive(apiPartyPlayer->version != currentVersion);
}

void HUDPartySlot::ResetEntry() {
    Initialize();
    // Clearing the player is what lets CheckIfCanTriggerPopup open the popup on the next click.
    apiPartyPlayer.reset();
    if (ui::Image* b = background.Get()) b->color = backgroundInvite;
    if (ui::Button* b = slotButton.Get()) b->interactable = true;
    if (ui::CanvasGroup* g = PlayerGroup.Get()) g->SetAlpha(0);
    if (ui::CanvasGroup* g = inviteGroup.Get()) g->SetAlpha(1);
    if (engine::GameObject* outdated = outdatedObject.Get()) outdated->SetActive(false);
    if (ui::Text* t = username.Get()) t->SetText(TranslateOrKey("Invite"));
}

void HUDPartySlot::SetAvatar(const std::string& avatarSku) {
    DataService* data = DataService::Instance();
    auto avatar = data ? data->GetAvatarBySku(avatarSku) : nullptr;
    // An unknown avatar leaves the current picture in place.
    if (!avatar) return;
    if (ui::Image* image = playerAvatar.Get())
        if (auto sprite = avatar->Sprite()) image->sprite = sprite;
}

void HUDPartySlot::CheckIfCanTriggerPopup() {
    if (apiPartyPlayer) return;
    ShowPopupEvent e;
    e.popupType = PopupType::InviteToParty;
    RaiseEvent(e);
}

void HUDPartySlot::OnUserUpdatedEvent(const UserUpdatedEvent& e) {
    if (!e.user || !apiPartyPlayer) return;
    // Party records carry the id as text ending in ".0": an integer id of 42 matches "42.0" but
    // not "42".
    if (apiPartyPlayer->userId != std::to_string(e.user->id) + ".0") return;
    if (!e.user->avatar.empty()) SetAvatar(e.user->avatar);
}
