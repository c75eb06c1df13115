/*
 * Derives what is shown for a friend, preferring the friend code over the plain name and filling
 * in defaults when both are empty.
 */
#include "online/records/ApiFriend.h"

#include "core/IntExtensions.h"

namespace {

// The part of a friend code before (index 0) or after (index 1) the first "#".
std::string CodePart(const std::string& code, int index) {
    // "Max#12#9" splits into "Max" and "12"; text after a second "#" is dropped. A code without
    // "#" is all name.
    auto hash = code.find('#');
    if (hash == std::string::npos) return index == 0 ? code : std::string();
    if (index == 0) return code.substr(0, hash);
    auto rest = code.substr(hash + 1);
    return rest.substr(0, rest.find('#'));
}

}  // namespace

int32_t ApiFriend::GetId() const { return IntExtensions::ParseStringValue(id); }

bool ApiFriend::HasFriendCode() const { return !friend_code.empty(); }

// "000" stands in only for a missing code; one without "#" gives an empty string.
std::string ApiFriend::GetUserNameCode() const { return HasFriendCode() ? CodePart(friend_code, 1) : "000"; }

std::string ApiFriend::GetUserName() const {
    if (!HasFriendCode()) return name.empty() ? "Player" : name;
    return CodePart(friend_code, 0);
}

std::string ApiFriend::GetFullUserName() const {
    if (HasFriendCode()) return friend_code;
    return name.empty() ? "Player" : name;
}

std::string ApiFriend::GetAvatar() const { return avatar.empty() ? "avatar-default" : avatar; }
