/*
 * Resolves a player's avatar name with a fallback, leaving the stored field empty.
 */
#include "online/records/ApiPartyPlayer.h"

std::string ApiPartyPlayer::GetAvatar() const { return avatar.empty() ? "avatar-default" : avatar; }
