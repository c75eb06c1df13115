// The backend operations: one path, query and form per operation. Every text placed into a
// path or a query is URL-escaped.
#include "online/ApiService.h"

#include <algorithm>

namespace {

// Escapes one value at a time. Passing a whole path or query through it would also escape the
// separators '/', '?' and '&'.
std::string Esc(const std::string& text) { return web::UrlEscape(text); }

}  // namespace

using Handle = ApiService::RequestHandle;

// The key travels in the query under a name that contains "key", which the log masking recognises.
// Platform and version are read when the call is made, so an automatically detected platform is
// looked up here.
Handle ApiService::StartSession(const std::string& userKey, OnSuccess<ApiStartSessionResponse> onSuccess,
                                OnError onError) {
    return DoRequest<ApiStartSessionResponse>(Method::Get,
                                              "/api/session/start?userKey=" + Esc(userKey) +
                                                  "&platform=" + Esc(GetPlatform()) + "&version=" + Esc(appVersion),
                                              std::move(onSuccess), std::move(onError));
}

Handle ApiService::GetGameData(OnSuccess<ApiGetGameDataResponse> onSuccess, OnError onError) {
    // In production the installed version selects the data; otherwise the fixed word "latest" is
    // sent, whatever appVersion holds.
    return DoRequest<ApiGetGameDataResponse>(Method::Get,
                                             "/api/data/game?version=" + Esc(isInProd ? appVersion : "latest"),
                                             std::move(onSuccess), std::move(onError));
}

// Here the key is a path segment and not a query value. It falls under the "/api/user/" prefix, by
// which the log masking finds it.
Handle ApiService::GetUser(const std::string& userKey, OnSuccess<ApiGetUserResponse> onSuccess, OnError onError) {
    return DoRequest<ApiGetUserResponse>(Method::Get, "/api/user/" + Esc(userKey), std::move(onSuccess),
                                         std::move(onError));
}

// Looks up by friend code, so no user key is part of the request.
Handle ApiService::GetProfile(const std::string& friendCode, OnSuccess<ApiGetProfileResponse> onSuccess,
                              OnError onError) {
    return DoRequest<ApiGetProfileResponse>(Method::Get, "/api/profile/" + Esc(friendCode), std::move(onSuccess),
                                            std::move(onError));
}

Handle ApiService::UpdateFriendCode(const std::string& name, OnSuccess<ApiGetUserResponse> onSuccess, OnError onError) {
    // With nobody signed in the key is empty and the path becomes "/api/user//friend-code/update";
    // the request is sent all the same. The new name goes into a form field and so does not pass
    // through Esc.
    return DoRequest<ApiGetUserResponse>(Method::Post, "/api/user/" + Esc(CurrentKey()) + "/friend-code/update",
                                         std::move(onSuccess), std::move(onError), FormFields{{"name", name}});
}

Handle ApiService::ChangeAvatar(const std::string& userKey, const std::string& avatarCode,
                                OnSuccess<ApiGetUserResponse> onSuccess, OnError onError) {
    // A POST without form fields: the avatar code stands in the query, so it has to be escaped
    // like the key.
    return DoRequest<ApiGetUserResponse>(Method::Post,
                                         "/api/user/" + Esc(userKey) + "/avatar/update?avatar=" + Esc(avatarCode),
                                         std::move(onSuccess), std::move(onError));
}

Handle ApiService::GetShopData(OnSuccess<ApiGetShopDataResponse> onSuccess, OnError onError) {
    // For a guest the query ends in "userKey=" with no value, and the request still goes out.
    return DoRequest<ApiGetShopDataResponse>(Method::Get, "/api/shop/available?userKey=" + Esc(CurrentKey()),
                                             std::move(onSuccess), std::move(onError));
}

namespace {

// The name of the first field is what tells the backend which kind of thing is bought.
// BuyFields("packId", 7, 2) gives packId=7 and quantity=2, in that order.
ApiService::FormFields BuyFields(const char* idField, int32_t id, int32_t quantity) {
    return {{idField, std::to_string(id)}, {"quantity", std::to_string(quantity)}};
}

}  // namespace

// Shares its path and answer record with the four methods below; only the id field differs. A
// change to the path has to be made in all five.
Handle ApiService::BuyItem(int32_t itemId, int32_t quantity, OnSuccess<ApiBuyResponse> onSuccess, OnError onError) {
    return DoRequest<ApiBuyResponse>(Method::Post, "/api/user/" + Esc(CurrentKey()) + "/buy", std::move(onSuccess),
                                     std::move(onError), BuyFields("itemId", itemId, quantity));
}

// The id goes under "packId", the same field name that OpenPack uses on a different path.
Handle ApiService::BuyPack(int32_t packId, int32_t quantity, OnSuccess<ApiBuyResponse> onSuccess, OnError onError) {
    return DoRequest<ApiBuyResponse>(Method::Post, "/api/user/" + Esc(CurrentKey()) + "/buy", std::move(onSuccess),
                                     std::move(onError), BuyFields("packId", packId, quantity));
}

// A plain deal, a user deal and a timed deal each have a field name of their own, so an id must
// not be passed to the wrong one of the three methods: the number alone does not show its kind.
Handle ApiService::BuyDeal(int32_t dealId, int32_t quantity, OnSuccess<ApiBuyResponse> onSuccess, OnError onError) {
    return DoRequest<ApiBuyResponse>(Method::Post, "/api/user/" + Esc(CurrentKey()) + "/buy", std::move(onSuccess),
                                     std::move(onError), BuyFields("dealId", dealId, quantity));
}

Handle ApiService::BuyUserDeal(int32_t userDealId, int32_t quantity, OnSuccess<ApiBuyResponse> onSuccess,
                               OnError onError) {
    return DoRequest<ApiBuyResponse>(Method::Post, "/api/user/" + Esc(CurrentKey()) + "/buy", std::move(onSuccess),
                                     std::move(onError), BuyFields("userDealId", userDealId, quantity));
}

Handle ApiService::BuyTimedDeal(int32_t timedDealId, int32_t quantity, OnSuccess<ApiBuyResponse> onSuccess,
                                OnError onError) {
    return DoRequest<ApiBuyResponse>(Method::Post, "/api/user/" + Esc(CurrentKey()) + "/buy", std::move(onSuccess),
                                     std::move(onError), BuyFields("timedDealId", timedDealId, quantity));
}

// Unlike BuyPack it sends no quantity, so a caller that wants to open several packs makes one call
// for each.
Handle ApiService::OpenPack(int32_t packId, OnSuccess<ApiOpenPackResponse> onSuccess, OnError onError) {
    return DoRequest<ApiOpenPackResponse>(Method::Post, "/api/user/" + Esc(CurrentKey()) + "/pack/open",
                                          std::move(onSuccess), std::move(onError),
                                          FormFields{{"packId", std::to_string(packId)}});
}

// The receipt goes into the form and not into the query, which keeps it out of the path that Judge
// is given for its log lines. Only the user key is in the address.
Handle ApiService::HandleStoreIapReceipt(const std::string& receipt,
                                         OnSuccess<ApiHandleStoreIapReceiptResponse> onSuccess, OnError onError) {
    return DoRequest<ApiHandleStoreIapReceiptResponse>(
        Method::Post, "/api/shop/unity/handle?userKey=" + Esc(CurrentKey()), std::move(onSuccess), std::move(onError),
        FormFields{{"receipt", receipt}});
}

// The transaction number is turned into decimal text at its full 64-bit width. A negative number
// would be sent with its sign.
Handle ApiService::HandleDiscordIapReceipt(int64_t transactionId,
                                           OnSuccess<ApiHandleDiscordIapReceiptResponse> onSuccess, OnError onError) {
    return DoRequest<ApiHandleDiscordIapReceiptResponse>(
        Method::Post, "/api/shop/discord/handle?userKey=" + Esc(CurrentKey()), std::move(onSuccess), std::move(onError),
        FormFields{{"transactionId", std::to_string(transactionId)}});
}

// The two ids are easily mixed up: iapSteamId is a number and is converted, while steamId is
// already text and is sent unchanged, even when empty.
Handle ApiService::InitSteamIapTransaction(int32_t iapSteamId, const std::string& steamId,
                                           OnSuccess<ApiSuccessResponse> onSuccess, OnError onError) {
    return DoRequest<ApiSuccessResponse>(Method::Post, "/api/shop/steam/init?userKey=" + Esc(CurrentKey()),
                                         std::move(onSuccess), std::move(onError),
                                         FormFields{{"iapSteamId", std::to_string(iapSteamId)}, {"steamId", steamId}});
}

Handle ApiService::HandleSteamIapReceipt(uint64_t orderId, OnSuccess<ApiHandleSteamIapReceiptResponse> onSuccess,
                                         OnError onError) {
    // std::to_string picks its unsigned 64-bit overload here, so an order number above
    // 9223372036854775807 keeps its value; through a signed type it would turn negative.
    return DoRequest<ApiHandleSteamIapReceiptResponse>(
        Method::Post, "/api/shop/steam/handle?userKey=" + Esc(CurrentKey()), std::move(onSuccess), std::move(onError),
        FormFields{{"orderId", std::to_string(orderId)}});
}

// Uses the caller's key and not CurrentKey, as ClaimReward does, so pass the same key to both when
// claiming what was listed.
Handle ApiService::GetUserRewards(const std::string& userKey, OnSuccess<ApiGetUserRewardsResponse> onSuccess,
                                  OnError onError) {
    return DoRequest<ApiGetUserRewardsResponse>(Method::Get, "/api/reward/available?userKey=" + Esc(userKey),
                                                std::move(onSuccess), std::move(onError));
}

// The type is sent as a form field only; the path stays the daily_login one whatever type is
// given. A non-null extraData is both input and output, because the entry is written into the
// caller's own list.
Handle ApiService::ClaimReward(const std::string& userKey, const std::string& type,
                               OnSuccess<ApiUserRewardsClaimResponse> onSuccess, OnError onError,
                               FormFields* extraData) {
    FormFields fields;
    if (extraData) {
        // An entry "type" already there is replaced, not doubled.
        auto it = std::find_if(extraData->begin(), extraData->end(), [](const auto& e) { return e.first == "type"; });
        // Only the first "type" entry is overwritten, in its old position; further ones in the
        // list would be sent unchanged.
        if (it != extraData->end()) {
            it->second = type;
        } else {
            // With the list {day=3} and the type "x", the caller's list becomes {day=3, type=x},
            // and the same two fields are sent.
            extraData->emplace_back("type", type);
        }
        // Copied and not moved, so the caller can go on using the list after the call.
        fields = *extraData;
    } else {
        fields.emplace_back("type", type);
    }
    // The local list is handed over for good; DoRequest adds its fields before it returns, so
    // nothing refers to it later.
    return DoRequest<ApiUserRewardsClaimResponse>(Method::Post, "/api/reward/daily_login/claim?userKey=" + Esc(userKey),
                                                  std::move(onSuccess), std::move(onError), std::move(fields));
}

// Lists quests for the key the caller passes; ClaimQuest takes the same kind of key beside the
// quest's id.
Handle ApiService::GetUserQuests(const std::string& userKey, OnSuccess<ApiGetUserQuestsResponse> onSuccess,
                                 OnError onError) {
    return DoRequest<ApiGetUserQuestsResponse>(Method::Get, "/api/quest/available?userKey=" + Esc(userKey),
                                               std::move(onSuccess), std::move(onError));
}

Handle ApiService::ClaimQuest(const std::string& userKey, int32_t questId, OnSuccess<ApiClaimQuestResponse> onSuccess,
                              OnError onError) {
    // The quest id is a number, so its text needs no escaping; the key does. For quest 12 the path
    // starts with "/api/quest/12/claim", and no form fields are sent with this POST.
    return DoRequest<ApiClaimQuestResponse>(Method::Post,
                                            "/api/quest/" + std::to_string(questId) + "/claim?userKey=" + Esc(userKey),
                                            std::move(onSuccess), std::move(onError));
}
