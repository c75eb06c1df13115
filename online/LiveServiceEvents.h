#pragma once
// Bus events of the live gateway client.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "online/records/ApiFriend.h"
#include "online/records/ApiFriendRequest.h"
#include "online/records/ApiParty.h"
#include "online/records/ApiPartyInvite.h"
#include "online/records/ApiQuest.h"
#include "online/records/ApiServer.h"
#include "online/records/ApiServerInvitation.h"
#include "online/records/ApiSessionStartExtra.h"
#include "online/records/ApiUser.h"

// The connect sequence has sent its messages.
struct LiveServiceConnectedEvent : GameEvent {};
// The gateway connection went down (a disconnect or an internal transport error).
struct LiveServiceDisconnectedEvent : GameEvent {};

// The gateway confirmed a login; userData is the current user.
struct LiveLoggedInEvent : GameEvent {
    std::shared_ptr<const ApiUser> userData;
};

// Every party change; no party after leaving or disconnecting. initialData is true only for a
// whole "partyData" message.
struct LivePartyDataUpdatedEvent : GameEvent {
    std::optional<ApiParty> partyData;
    bool initialData = false;
};

// A server assignment arrived.
struct LivePartyServerJoinEvent : GameEvent {
    ApiServer serverData;
};

// The gateway could not place the party on a server; empty when no text was given.
struct LivePartyServerJoinFailedEvent : GameEvent {
    std::string reason;
};

struct LivePartyInviteReceivedEvent : GameEvent {
    ApiPartyInvite inviteData;
};

// No list after a disconnect.
struct LiveFriendsUpdatedEvent : GameEvent {
    std::optional<std::vector<ApiFriend>> friends;
};

struct LiveFriendRequestsUpdatedEvent : GameEvent {
    std::optional<std::vector<ApiFriendRequest>> friendRequests;
};

// A new friend request (raised after the list update).
struct LiveFriendRequestReceivedEvent : GameEvent {
    ApiFriendRequest requestData;
};

// A friend invites this user into a lobby.
struct LiveServerInvitationReceivedEvent : GameEvent {
    std::optional<ApiServerInvitation> serverInvitation;
};

// After every quests refresh; none when logged out or on a fetch error.
struct LiveServiceQuestsUpdatedEvent : GameEvent {
    std::optional<std::vector<ApiQuest>> quests;
};

// The session-start extras were handed over.
struct SessionStartExtraEvent : GameEvent {
    ApiSessionStartExtra sessionStartExtra;
};
