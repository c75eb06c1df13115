#pragma once
// What the party-invite rows and the friend rows do alike: the friend's avatar into an icon,
// a presence name into a status, and the toasts of an invitation.
#include <string>

#include "online/records/PlayerStatusEnum.h"
#include "platform/ui/Image.h"

struct FriendRowHelpers {
    static void SetAvatarIcon(ui::Image* icon, const std::string& avatarSku);
    // The member named exactly `name`; `current` for any other text.
    static PlayerStatusEnum StatusNamed(const std::string& name, PlayerStatusEnum current);
    static void Toast(const char* key);
    // Plays the sent sound, shows its toast and sends the invitation.
    static void SendPartyInvite(int32_t userId);
};
