/*
 * Supplies display fallbacks; an empty friend code gives "Guest" even when name is set.
 */
#include "online/records/ApiFriendRequest.h"

std::string ApiFriendRequest::GetFullFriendRequestname() const { return friend_code.empty() ? "Guest" : friend_code; }

std::string ApiFriendRequest::GetAvatar() const { return avatar.empty() ? "avatar-default" : avatar; }
