/*
 * Checks the online records that are read from and written to JSON, the small helpers on them, and
 * the masking of keys in log text. Reading starts from a record's defaults and overwrites what the
 * JSON supplies, while a value of the wrong kind or range throws. The helper tests fill records by
 * hand and compare fallbacks, and the masking tests compare whole strings before and after. None
 * of them needs a server or an engine.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/serialization/JsonFields.h"
#include "online/ApiLogMask.h"
#include "online/ApiService.h"
#include "online/records/ApiFriend.h"
#include "online/records/ApiFriendRequest.h"
#include "online/records/ApiParty.h"
#include "online/records/ApiServer.h"
#include "online/records/ApiShopUserDeal.h"
#include "online/records/ApiUserFishingStorageResponse.h"
#include "online/records/PlayerStatusEnum.h"

namespace {

using nlohmann::json;

// The record type cannot be deduced from the text, so callers name it. The record starts with its
// defaults, which is what lets the tests see the fields the JSON left out.
template <class T>
T Read(const std::string& text) {
    T record{};
    ReadJson(json::parse(text), record);
    return record;
}

TEST(ApiRecordsTest, ReadingIgnoresUnknownKeysAndKeepsDefaults) {
    // An unknown key is skipped together with its nested content, and a null leaves the default in
    // place, here 0 for itemId.
    auto reward = Read<ApiUserReward>(R"({"type":"coins","extra":{"deep":[1,2]},"itemId":null})");
    EXPECT_EQ(reward.type, "coins");
    EXPECT_EQ(reward.quantity, 1);
    EXPECT_EQ(reward.itemId, 0);
    EXPECT_EQ(Read<ApiUserClaimableReward>(R"({"name":"daily_login"})").max_tokens, 200);
    EXPECT_EQ(Read<ApiShopUserDeal>(R"({"id":3})").sku, "user_deal");
    EXPECT_EQ(Read<ApiShopUserDeal>(R"({"sku":"personal"})").sku, "personal");

    auto session = Read<ApiStartSessionResponse>(
        R"({"status":"success","config":{"maintenance":true},"extra":{"shop_config":{"section_order":["a","b"]}}})");
    // Optional parts are asserted before they are followed, since reading through an empty one
    // would be undefined.
    ASSERT_TRUE(session.config);
    EXPECT_TRUE(session.config->maintenance);
    EXPECT_FALSE(session.config->force_update);
    ASSERT_TRUE(session.extra && session.extra->shop_config && session.extra->shop_config->section_order);
    EXPECT_EQ(session.extra->shop_config->section_order->size(), 2u);
    // Parts missing from the JSON stay absent, even inside an object that is itself present.
    EXPECT_FALSE(session.extra->patch_notes);
    EXPECT_FALSE(session.extra->shop_config->sections);

    auto user = Read<ApiGetUserResponse>(R"({"status":"success","user":{"id":7,"licenses":[{"item_id":5}]}})");
    ASSERT_TRUE(user.user);
    EXPECT_FALSE(user.user->friend_code);
    EXPECT_EQ(user.user->licenses.at(0).item_id, 5);
    EXPECT_EQ(Read<ApiGetUserResponse>(R"({"status":"success","user":{"friend_code":""}})").user->friend_code, "");
}

TEST(ApiRecordsTest, WrongKindsAndRangesAreRefused) {
    // A text or fraction is refused as a number, and 4294967296 is 2^32, one above the largest
    // 32-bit unsigned value. The other rows put an object, number, array or boolean where another
    // kind belongs.
    const char* bad[] = {
        R"({"user":{"id":"7"}})",      R"({"user":{"id":1.5}})",        R"({"user":{"id":4294967296}})",
        R"({"user":{"licenses":{}}})", R"({"user":{"friend_code":3}})", R"({"user":[]})",
        R"({"status":true})",
    };
    for (const char* text : bad) {
        ApiGetUserResponse record;
        EXPECT_THROW(ReadJson(json::parse(text), record), JsonReadError) << text;
    }
    ApiSessionStartExtra extra;
    // 300 is outside the range that rows accepts, and the error must come through three levels of
    // nesting.
    EXPECT_THROW(ReadJson(json::parse(R"({"shop_config":{"sections":{"a":{"rows":300}}}})"), extra), JsonReadError);
}

TEST(ApiRecordsTest, WritingGivesEveryFieldWithNullForAbsentValues) {
    ApiUser user;
    user.id = 3;
    // Absent values are written as null instead of being left out, and reading that null back
    // gives an absent value again, so the round trip loses nothing.
    json written = WriteJson<json>(user);
    EXPECT_TRUE(written.contains("email"));
    EXPECT_TRUE(written["friend_code"].is_null());
    EXPECT_EQ(written["licenses"], json::array());
    ApiUser back;
    ReadJson(written, back);
    EXPECT_FALSE(back.friend_code);
    EXPECT_EQ(back.id, 3);
}

TEST(ApiRecordsTest, FriendAndRequestHelpers) {
    // The second field is preferred as the name, then the third, then "Player". The name ends at
    // the first '#' and the code at the next one, so "Cy#7#8" gives "Cy" and "7" while the full
    // name stays whole. An id that is not a number reads as 0.
    struct Case {
        ApiFriend f;
        const char *name, *code, *full, *avatar;
        int id;
    } cases[] = {
        {{"17", "Ann#4242", "Annie", "fox", ""}, "Ann", "4242", "Ann#4242", "fox", 17},
        {{"abc", "", "", "", ""}, "Player", "000", "Player", "avatar-default", 0},
        {{"", "", "Bo", "", ""}, "Bo", "000", "Bo", "avatar-default", 0},
        {{"5", "Cy#7#8", "", "", ""}, "Cy", "7", "Cy#7#8", "avatar-default", 5},
    };
    for (const auto& c : cases) {
        // The full name labels a failing row.
        SCOPED_TRACE(c.full);
        EXPECT_EQ(c.f.GetUserName(), c.name);
        EXPECT_EQ(c.f.GetUserNameCode(), c.code);
        EXPECT_EQ(c.f.GetFullUserName(), c.full);
        EXPECT_EQ(c.f.GetAvatar(), c.avatar);
        EXPECT_EQ(c.f.GetId(), c.id);
    }
    ApiFriendRequest request;
    EXPECT_EQ(request.GetFullFriendRequestname(), "Guest");
    EXPECT_EQ(request.GetAvatar(), "avatar-default");
    request.friend_code = "Dee#1";
    EXPECT_EQ(request.GetFullFriendRequestname(), "Dee#1");
    EXPECT_EQ(PlayerStatusFromName("ingame"), PlayerStatusEnum::ingame);
    // An unknown status name gives an empty result and not some default status.
    EXPECT_FALSE(PlayerStatusFromName("away"));
    EXPECT_STREQ(PlayerStatusName(PlayerStatusEnum::inparty), "inparty");
}

TEST(ApiRecordsTest, PartyVersionMismatch) {
    // A single player has nobody to differ from. A second one with the same version still matches,
    // and changing it from 1.0 to 1.1 is what makes the mismatch.
    auto party = Read<ApiParty>(R"({"players":[{"version":"1.0","avatar":""}]})");
    EXPECT_FALSE(party.HasVersionMismatch());
    EXPECT_EQ(party.players[0].GetAvatar(), "avatar-default");
    party.players.push_back(party.players[0]);
    EXPECT_FALSE(party.HasVersionMismatch());
    party.players.back().version = "1.1";
    EXPECT_TRUE(party.HasVersionMismatch());
    auto server = Read<ApiServer>(R"({"hostname":"m.example","port":7777,"sessionId":"s1"})");
    EXPECT_EQ(server.port, 7777);
}

TEST(ApiRecordsTest, StorageFieldNamesLeaveOutStatus) {
    // The names are joined with '|' in a fixed order, and the request for stored data puts this
    // text in its URL. The status belongs to the answer and not to the storage, so it must not
    // appear.
    EXPECT_EQ(ApiService::StorageFieldNames<ApiUserFishingStorageResponse>(),
              "fishingExperience|fishingCredits|fishingInventory|fishingEquipped|fishingCollection");
}

TEST(ApiLogMaskTest, MasksKeysByPatternAndTheCurrentKey) {
    // Each row gives the text, the current key and the expected result. Keys are found by their
    // place in a path, query or JSON field, while the current key is replaced wherever it stands.
    // An escaped quote does not end a JSON value, so the whole receipt is covered. An empty value
    // stays empty, and a profile name is left readable.
    struct Case {
        std::string in, current, out;
    } cases[] = {
        {"/api/user/abc123/buy", "", "/api/user/***/buy"},
        {"/api/user/abc123", "", "/api/user/***"},
        {"/api/shop/available?userKey=abc&x=1", "", "/api/shop/available?userKey=***&x=1"},
        {"/api/quest/1/claim?userKey=", "", "/api/quest/1/claim?userKey="},
        {"/api/x?token=t0k&avatar=a", "", "/api/x?token=***&avatar=a"},
        {R"({"key": "abc", "name":"Ann", "receipt":"R\"1"})", "", R"({"key": "***", "name":"Ann", "receipt":"***"})"},
        {"message mentions sekrit twice: sekrit", "sekrit", "message mentions *** twice: ***"},
        {"/api/profile/Ann%234242", "", "/api/profile/Ann%234242"},
        {"/api/validate/discord/tok?x", "", "/api/validate/discord/***?x"},
    };
    for (const auto& c : cases) EXPECT_EQ(ApiLogMask::Mask(c.in, c.current), c.out) << c.in;
    std::string longText = std::string(3000, 'a') + "\"key\":\"zzz\"";
    std::string masked = ApiLogMask::Mask(longText);
    // The three extra characters are the dots that mark a shortened text.
    EXPECT_LE(masked.size(), ApiLogMask::kMaxLength + 3);
    // The opening of the field takes 7 characters, so the value starts 3 before the cap and the
    // cut falls inside it. No part of the key from its fourth character on may be left.
    std::string cutKey = std::string(ApiLogMask::kMaxLength - 10, 'a') + "\"key\":\"uk-0123456789abcdef\"";
    EXPECT_EQ(ApiLogMask::Mask(cutKey).find("uk-0"), std::string::npos);
    // Masks that lengthen the text ("a" becomes "***") near the cap still end within it.
    std::string growing;
    while (growing.size() < ApiLogMask::kMaxLength) growing += "/api/user/a/";
    // Trims the last repeat, so the input is exactly as long as the cap and any growth comes from
    // the masks. Each one turns a 12-character piece into 14.
    growing.resize(ApiLogMask::kMaxLength);
    std::string grown = ApiLogMask::Mask(growing);
    // A result of exactly the cap plus three shows that the cut is applied after the masks have
    // lengthened the text.
    EXPECT_EQ(grown.size(), ApiLogMask::kMaxLength + 3);
    EXPECT_EQ(grown.substr(grown.size() - 3), "...");
    EXPECT_EQ(grown.find("/a/"), std::string::npos);
}

}  // namespace
