// The receiving half of LiveService: gateway events into state and bus events.
#include <algorithm>
#include <cctype>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/serialization/JsonFields.h"
#include "online/ApiService.h"
#include "online/LiveService.h"
#include "online/LiveServiceTransform.h"
#include "online/UserService.h"

using nlohmann::json;

namespace {

// Gives a null value for an empty array and for anything that is not an array, so [] and a bare
// {"id":1} both read as null. The reference points into args or at the static null, so it must not
// outlive args.
const json& First(const json& args) {
    static const json none;
    return args.is_array() && !args.empty() ? args[0] : none;
}

// The first argument read into a record (or a list of records); nothing when it does not fit.
template <class T>
std::optional<T> Decode(const json& args) {
    const json& v = First(args);
    if (v.is_null()) return std::nullopt;
    try {
        // Value-initialised, so a field that ReadJson leaves alone still has a defined value. A
        // misfit is reported by an exception, which ends here as an empty result instead of
        // unwinding through the event dispatch.
        T out{};
        ReadJson(v, out);
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A string update: a string, or null; anything else drops the message.
std::optional<std::string> DecodeString(const json& args) {
    const json& v = First(args);
    if (v.is_string()) return v.get<std::string>();
    // A missing argument also reads as null, so [] and [null] both give an empty string and clear
    // the field, while [5] gives nothing and leaves the field as it was.
    if (v.is_null()) return std::string();
    return std::nullopt;
}

// Null when there is no event manager, so each caller tests it. Handlers change their state before
// asking for the bus, so the state stays current even when nobody can be told.
EventManager* Bus() { return Singleton<EventManager>::HasInstance() ? EventManager::Instance() : nullptr; }

// The match is exact and case-sensitive; any other text, the empty string included, counts as
// offline.
bool IsOnlineStatus(const std::string& status) { return status == "online" || status == "ingame"; }

// Case-insensitive first, then the exact text, so the order is total and stable.
bool NameLess(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast is needed because std::tolower is undefined for negative values, which a plain
        // char can hold for bytes above 127. Comparison is by byte, not by character.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    // Reached when the common part matches apart from case, so the shorter name goes first: "Ann"
    // before "anna".
    if (a.size() != b.size()) return a.size() < b.size();
    // Only names of equal length that differ at most in case get here. "anna" > "Anna" is true, so
    // "anna" goes first; identical names give false, as a sort comparison must.
    return a > b;  // lower case before upper case, as in culture-aware order
}

}  // namespace

void LiveService::SortFriends(std::vector<ApiFriend>& list) {
    // Both online statuses share one group, so Abe (offline), Zoe (ingame) and Bob (online) come
    // out as Bob, Zoe, Abe. Friends that compare equal keep the order they came in.
    std::stable_sort(list.begin(), list.end(), [](const ApiFriend& a, const ApiFriend& b) {
        const bool oa = IsOnlineStatus(a.status);
        const bool ob = IsOnlineStatus(b.status);
        if (oa != ob) return oa;
        return NameLess(a.GetFullUserName(), b.GetFullUserName());
    });
}

void LiveService::RaiseParty(bool initialData) {
    // Call this after partyData has been changed, because the event takes a copy of the member as
    // it is now. The leading {} initialises the GameEvent base.
    if (EventManager* bus = Bus()) bus->Trigger(LivePartyDataUpdatedEvent{{}, partyData, initialData});
}

bool LiveService::IsPartyPlayerLeader() const {
    if (!partyData) return false;
    // A player's id is compared with the socket id here, not with a user id. When no player
    // matches, the answer is false.
    const std::string sid = GetSocketId();
    for (const auto& p : partyData->players) {
        if (p.id == sid) return p.isLeader;
    }
    return false;
}

bool LiveService::IsFriendInMyParty(const std::string& friendId) const {
    if (!partyData) return false;
    // Friends are matched by the player's userId; the player's id holds the socket id and would
    // not match.
    return std::any_of(partyData->players.begin(), partyData->players.end(),
                       [&](const ApiPartyPlayer& p) { return p.userId == friendId; });
}

int LiveService::GetOnlineFriendCount() const {
    if (!friends) return 0;
    return static_cast<int>(
        std::count_if(friends->begin(), friends->end(), [](const ApiFriend& f) { return IsOnlineStatus(f.status); }));
}

void LiveService::SetSessionExtras(const std::optional<ApiSessionStartExtra>& e) {
    if (!e) return;
    if (e->patch_notes) patchNotes = e->patch_notes;
    if (e->shop_config) shopConfiguration = e->shop_config;
    if (e->hide_and_seek) hideAndSeekButtonConfig = e->hide_and_seek;
    if (e->fishing) fishingButtonConfig = e->fishing;
    // The event carries the extras as received, not the merged result. A listener that needs a
    // part missing from them must read the getter. The members are already updated at this point.
    if (EventManager* bus = Bus()) bus->Trigger(SessionStartExtraEvent{{}, *e});
}

void LiveService::UpdateAvailableQuests() {
    UserService* users = UserService::Instance();
    if (!users || !users->IsLoggedIn()) {
        // Being logged out counts as an answer: old quests are cleared and listeners are told. A
        // missing ApiService, further down, returns with the quests untouched and no event.
        quests.reset();
        if (EventManager* bus = Bus()) bus->Trigger(LiveServiceQuestsUpdatedEvent{{}, std::nullopt});
        return;
    }
    ApiService* api = ApiService::Instance();
    if (!api) return;
    // The answer can come after this call has returned, so the callbacks hold a Ref and test it
    // before touching members, rather than capture a raw this. If two fetches overlap, the answer
    // that arrives last decides the quests.
    engine::Ref<LiveService> self(this);
    api->GetUserQuests(
        users->GetUserKey(),
        [self](const ApiGetUserQuestsResponse& r) {
            if (!self) return;
            self.Get()->quests = r.quests;
            if (EventManager* bus = Bus()) bus->Trigger(LiveServiceQuestsUpdatedEvent{{}, r.quests});
        },
        [self](const ApiError&) {
            if (!self) return;
            // A failed fetch drops the quests of an earlier successful one, so the getter and the
            // event both say none.
            self.Get()->quests.reset();
            if (EventManager* bus = Bus()) bus->Trigger(LiveServiceQuestsUpdatedEvent{{}, std::nullopt});
        });
}

// --- received events ---

void LiveService::OnLoggedIn(const json&) {
    // The status goes out before the event, so it precedes anything a listener sends in response.
    // The event's userData is null when there is no UserService.
    SetStatus("online");
    UserService* users = UserService::Instance();
    if (EventManager* bus = Bus()) bus->Trigger(LiveLoggedInEvent{{}, users ? users->GetUser() : nullptr});
}

void LiveService::OnPartyData(const json& args) {
    auto party = Decode<ApiParty>(args);
    if (!party) return;
    // Replaces the whole party, players included. A payload that does not decode has already
    // returned, leaving the previous party in place.
    partyData = std::move(party);
    RaiseParty(true);
}

void LiveService::OnPartyLeft(const json&) {
    // Raised even if there was no party, so listeners must accept a repeated "no party".
    partyData.reset();
    RaiseParty(false);
}

void LiveService::OnPartyPlayerJoined(const json& args) {
    // A partial update needs a party to apply to. Without one it is logged and dropped, rather
    // than building a party from a single player or field; the other partial party handlers do the
    // same.
    if (!partyData) return Logger::Error("Failed to handle party player join because not in party...");
    auto player = Decode<ApiPartyPlayer>(args);
    if (!player) return;
    partyData->players.push_back(std::move(*player));
    RaiseParty(false);
}

void LiveService::OnPartyPlayerLeft(const json& args) {
    if (!partyData) return Logger::Error("Failed to handle party player leave because not in party...");
    auto player = Decode<ApiPartyPlayer>(args);
    if (!player) return;
    auto& players = partyData->players;
    // The test runs before the decrement, so the unsigned index never wraps: with three players i
    // is 2, 1, 0, and with none the body is skipped. The break limits the removal to one entry and
    // ends the walk before the shifted elements are read.
    for (size_t i = players.size(); i-- > 0;) {
        if (players[i].id == player->id) {
            players.erase(players.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // Raised even when no player had that id; the event then carries an unchanged list.
    RaiseParty(false);
}

void LiveService::OnPartyPlayerUpdated(const json& args) {
    if (!partyData) return Logger::Error("Failed to handle party player update because not in party...");
    auto player = Decode<ApiPartyPlayer>(args);
    if (!player) return;
    for (auto& p : partyData->players) {
        if (p.id == player->id) {
            // The record is replaced as a whole at its old position, not merged field by field. An
            // unknown id is not added.
            p = std::move(*player);
            break;
        }
    }
    RaiseParty(false);
}

void LiveService::OnPartyStateUpdated(const json& args) {
    if (!partyData) return Logger::Error("Failed to handle party state update because not in party...");
    auto value = DecodeString(args);
    if (!value) return;
    partyData->state = std::move(*value);
    RaiseParty(false);
}

void LiveService::OnPartyVersionUpdated(const json& args) {
    if (!partyData) return Logger::Error("Failed to handle party version update because not in party...");
    auto value = DecodeString(args);
    if (!value) return;
    partyData->version = std::move(*value);
    RaiseParty(false);
}

void LiveService::OnPartyGameModeUpdated(const json& args) {
    if (!partyData) return Logger::Error("Failed to handle party game mode update because not in party...");
    auto value = DecodeString(args);
    if (!value) return;
    partyData->mode = std::move(*value);
    RaiseParty(false);
}

void LiveService::OnPartyClosestServerUpdated(const json& args) {
    if (!partyData) return Logger::Error("Failed to handle party closest server update because not in party...");
    auto value = DecodeString(args);
    if (!value) return;
    // The closest server is kept in the party's region field.
    partyData->region = std::move(*value);
    RaiseParty(false);
}

void LiveService::OnPartyJoinServer(const json& args) {
    // Read by TransformJsonData instead of Decode, so values are converted where possible: an
    // integer field accepts the text "7000" as 7000, but a null there rejects the whole
    // assignment. The party itself is not changed.
    auto server = TransformJsonData<ApiServer>(First(args));
    if (!server) return;
    if (EventManager* bus = Bus()) bus->Trigger(LivePartyServerJoinEvent{{}, std::move(*server)});
}

void LiveService::OnPartyJoinServerFailed(const json& args) {
    const json& v = First(args);
    // Unlike a bad payload elsewhere, a missing or non-text reason does not drop the message; the
    // failure is still announced, with an empty reason.
    std::string reason = v.is_string() ? v.get<std::string>() : std::string();
    if (EventManager* bus = Bus()) bus->Trigger(LivePartyServerJoinFailedEvent{{}, std::move(reason)});
}

void LiveService::OnPartyInviteReceived(const json& args) {
    auto invite = Decode<ApiPartyInvite>(args);
    if (!invite) return;
    // The invite is not stored, so the event is the only way to receive it.
    if (EventManager* bus = Bus()) bus->Trigger(LivePartyInviteReceivedEvent{{}, std::move(*invite)});
}

void LiveService::OnFriendsData(const json& args) {
    auto list = Decode<std::vector<ApiFriend>>(args);
    if (!list) return;
    // Sorted before it is stored, so the getter and the event show the same order.
    SortFriends(*list);
    friends = std::move(list);
    if (EventManager* bus = Bus()) bus->Trigger(LiveFriendsUpdatedEvent{{}, friends});
}

void LiveService::OnFriendUpdated(const json& args) {
    auto updated = Decode<ApiFriend>(args);
    if (!updated) return;
    // A message before the whole list starts a new one.
    if (!friends) friends.emplace();
    // Update or insert by id: a known friend is overwritten, an unknown one is added at the end
    // until the sort below places it.
    auto it = std::find_if(friends->begin(), friends->end(), [&](const ApiFriend& f) { return f.id == updated->id; });
    if (it != friends->end()) {
        *it = *updated;
    } else {
        friends->push_back(*updated);
    }
    // Someone who is now a friend no longer has a pending request. With request 7 pending, an
    // update for friend 7 puts 7 in friends, removes it from the requests and raises both events.
    bool requestRemoved = false;
    if (friendRequests) {
        for (size_t i = friendRequests->size(); i-- > 0;) {
            if ((*friendRequests)[i].id == updated->id) {
                friendRequests->erase(friendRequests->begin() + static_cast<std::ptrdiff_t>(i));
                requestRemoved = true;
                break;
            }
        }
    }
    // Needed after an overwrite too, since a new status or name can move the friend to another
    // place.
    SortFriends(*friends);
    EventManager* bus = Bus();
    if (!bus) return;
    // Both lists are final before the first event, so a listener to either one can read the other
    // without seeing a half-made change.
    if (requestRemoved) bus->Trigger(LiveFriendRequestsUpdatedEvent{{}, friendRequests});
    bus->Trigger(LiveFriendsUpdatedEvent{{}, friends});
}

void LiveService::OnFriendRequests(const json& args) {
    auto list = Decode<std::vector<ApiFriendRequest>>(args);
    if (!list) return;
    friendRequests = std::move(list);
    if (EventManager* bus = Bus()) bus->Trigger(LiveFriendRequestsUpdatedEvent{{}, friendRequests});
}

void LiveService::OnFriendRequestReceived(const json& args) {
    auto request = Decode<ApiFriendRequest>(args);
    if (!request) return;
    if (!friendRequests) friendRequests.emplace();
    // Copied here because the record is moved into the second event below. The list event goes
    // first, so the new request is already listed when its own event arrives.
    friendRequests->push_back(*request);
    EventManager* bus = Bus();
    if (!bus) return;
    bus->Trigger(LiveFriendRequestsUpdatedEvent{{}, friendRequests});
    bus->Trigger(LiveFriendRequestReceivedEvent{{}, std::move(*request)});
}

void LiveService::OnFriendRequestRejected(const json& args) {
    auto request = Decode<ApiFriendRequest>(args);
    if (!request) return;
    // A rejection that arrives while there is no list turns none into an empty list, and the event
    // below reports it that way.
    if (!friendRequests) friendRequests.emplace();
    for (size_t i = friendRequests->size(); i-- > 0;) {
        if ((*friendRequests)[i].id == request->id) {
            friendRequests->erase(friendRequests->begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (EventManager* bus = Bus()) bus->Trigger(LiveFriendRequestsUpdatedEvent{{}, friendRequests});
}

void LiveService::OnFriendDeleted(const json& args) {
    auto deleted = Decode<ApiFriend>(args);
    if (!deleted) return;
    if (!friends) friends.emplace();
    auto it = std::find_if(friends->begin(), friends->end(), [&](const ApiFriend& f) { return f.id == deleted->id; });
    // Only the id of the decoded record is used. Removing one entry keeps the rest in order, so no
    // new sort is needed; an unknown id changes nothing, yet the event still goes out.
    if (it != friends->end()) friends->erase(it);
    if (EventManager* bus = Bus()) bus->Trigger(LiveFriendsUpdatedEvent{{}, friends});
}

void LiveService::OnServerInviteReceived(const json& args) {
    auto invitation = Decode<ApiServerInvitation>(args);
    if (!invitation) return;
    // Not stored either. The event's field is optional, but from here it is always filled, because
    // a failed decode has returned above.
    if (EventManager* bus = Bus()) bus->Trigger(LiveServerInvitationReceivedEvent{{}, std::move(invitation)});
}
