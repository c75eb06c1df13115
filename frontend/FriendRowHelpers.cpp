/*
 * Static helpers that keep no state: the services are fetched on each call, and a step whose
 * service is absent is skipped.
 */
#include "frontend/FriendRowHelpers.h"

#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "online/LiveService.h"
#include "ui/PopupMessageService.h"

void FriendRowHelpers::SetAvatarIcon(ui::Image* icon, const std::string& avatarSku) {
    DataService* data = DataService::Instance();
    auto avatar = data ? data->GetAvatarBySku(avatarSku) : nullptr;
    // With an unknown sku, or an avatar that has no sprite, the icon keeps the picture it had.
    if (!icon || !avatar) return;
    if (auto sprite = avatar->Sprite()) icon->sprite = sprite;
}

PlayerStatusEnum FriendRowHelpers::StatusNamed(const std::string& name, PlayerStatusEnum current) {
    return PlayerStatusFromName(name).value_or(current);
}

void FriendRowHelpers::Toast(const char* key) {
    if (PopupMessageService* toasts = PopupMessageService::Instance()) toasts->ShowMessage(TranslateOrKey(key));
}

void FriendRowHelpers::SendPartyInvite(int32_t userId) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Sounds/UI/SFX_InviteSent", AudioType::Effect, 1.0f);
    // Sound and toast come before the send and do not wait for a result, so they confirm the
    // click, not the delivery.
    Toast("party_invitation_sent_message");
    if (LiveService* live = LiveService::Instance()) live->SendPartyInvite(userId);
}
