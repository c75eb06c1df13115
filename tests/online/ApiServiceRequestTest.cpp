/*
 * Checks the requests ApiService sends: method, path, query, form fields and encoding, together
 * with the settings that shape them. The request tests use a local backend that records what
 * arrives, so each makes a call, waits for Settle and compares the recorded request. The settings
 * tests create an engine of their own, change its settings and then fetch the service, since it
 * takes its starting values from them.
 */
#include <gtest/gtest.h>

#include "online/ApiService.h"
#include "online/UserService.h"
#include "online/records/ApiUserFishingStorageResponse.h"
#include "tests/online/OnlineTestBed.h"

namespace {

using onlinetest::OnlineTestBed;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kKey = "uk-7f3c9a2e5b814d60a1c2";  // the stand-in's user 42

class ApiServiceRequestTest : public OnlineTestBed {
protected:
    // Puts a user in place without contacting the backend. Calls that take no key, such as BuyItem
    // and GetShopData, find it there.
    void SignIn() {
        ApiUser user;
        user.id = 42;
        user.key = kKey;
        user.friend_code = "Ann#4242";
        UserService::Instance()->SetUser(user, false);
    }
};

TEST_F(ApiServiceRequestTest, EveryOperationSendsItsMethodUrlAndForm) {
    SignIn();
    const std::string K = kKey;
    // A long receipt, used for the one call in the table that must arrive as multipart.
    const std::string receipt(300, 'R');
    // Passed to ClaimReward by pointer, which adds to it; the change is checked after the loop.
    ApiService::FormFields extra{{"a", "1"}};
    // An error callback that does nothing. The recorded request is what counts here, not the
    // outcome of the call.
    auto none = [](const ApiError&) {};
    // One operation with the request it must produce. multipart is false unless a row sets it.
    struct Case {
        const char* name;
        std::function<void(ApiService&)> call;
        const char* method;
        std::string target;
        Fields form;
        bool multipart = false;
    };
    // Values in a path or query are percent-encoded: a space becomes %20, '&' %26, '/' %2F, '#'
    // %23 and '|' %7C, so "a b/c#" stays one path segment. Form fields are compared after
    // decoding, so "Bo b&c" appears as typed. The numbers include a negative transaction and
    // 18446744073709551615, the largest 64-bit unsigned value, which must arrive without a sign or
    // rounding.
    std::vector<Case> cases = {
        {"StartSession",
         [&](ApiService& a) { a.StartSession("k y&", {}, none); },
         "GET",
         "/api/session/start?userKey=k%20y%26&platform=linux&version=1.2.3",
         {}},
        {"GetGameData", [&](ApiService& a) { a.GetGameData({}, none); }, "GET", "/api/data/game?version=1.2.3", {}},
        {"GetUser", [&](ApiService& a) { a.GetUser("a b/c#", {}, none); }, "GET", "/api/user/a%20b%2Fc%23", {}},
        {"GetStorageData",
         [&](ApiService& a) { a.GetStorageData<ApiUserFishingStorageResponse>(K, {}, none); },
         "GET",
         "/api/user/" + K +
             "/storage/fishingExperience%7CfishingCredits%7CfishingInventory%7CfishingEquipped%7CfishingCollection",
         {}},
        {"GetProfile",
         [&](ApiService& a) { a.GetProfile("Ann#4242", {}, none); },
         "GET",
         "/api/profile/Ann%234242",
         {}},
        {"UpdateFriendCode",
         [&](ApiService& a) { a.UpdateFriendCode("Bo b&c", {}, none); },
         "POST",
         "/api/user/" + K + "/friend-code/update",
         {{"name", "Bo b&c"}}},
        {"ChangeAvatar",
         [&](ApiService& a) { a.ChangeAvatar(K, "avatar fox&1", {}, none); },
         "POST",
         "/api/user/" + K + "/avatar/update?avatar=avatar%20fox%261",
         {}},
        {"GetShopData", [&](ApiService& a) { a.GetShopData({}, none); }, "GET", "/api/shop/available?userKey=" + K, {}},
        {"BuyItem",
         [&](ApiService& a) { a.BuyItem(101, 2, {}, none); },
         "POST",
         "/api/user/" + K + "/buy",
         {{"itemId", "101"}, {"quantity", "2"}}},
        {"BuyPack",
         [&](ApiService& a) { a.BuyPack(1, 1, {}, none); },
         "POST",
         "/api/user/" + K + "/buy",
         {{"packId", "1"}, {"quantity", "1"}}},
        {"BuyDeal",
         [&](ApiService& a) { a.BuyDeal(3, 4, {}, none); },
         "POST",
         "/api/user/" + K + "/buy",
         {{"dealId", "3"}, {"quantity", "4"}}},
        {"BuyUserDeal",
         [&](ApiService& a) { a.BuyUserDeal(5, 1, {}, none); },
         "POST",
         "/api/user/" + K + "/buy",
         {{"userDealId", "5"}, {"quantity", "1"}}},
        {"BuyTimedDeal",
         [&](ApiService& a) { a.BuyTimedDeal(6, 1, {}, none); },
         "POST",
         "/api/user/" + K + "/buy",
         {{"timedDealId", "6"}, {"quantity", "1"}}},
        {"OpenPack",
         [&](ApiService& a) { a.OpenPack(1, {}, none); },
         "POST",
         "/api/user/" + K + "/pack/open",
         {{"packId", "1"}}},
        {"HandleStoreIapReceipt",
         [&](ApiService& a) { a.HandleStoreIapReceipt(receipt, {}, none); },
         "POST",
         "/api/shop/unity/handle?userKey=" + K,
         {{"receipt", receipt}},
         true},
        {"HandleDiscordIapReceipt",
         [&](ApiService& a) { a.HandleDiscordIapReceipt(-42, {}, none); },
         "POST",
         "/api/shop/discord/handle?userKey=" + K,
         {{"transactionId", "-42"}}},
        {"InitSteamIapTransaction",
         [&](ApiService& a) { a.InitSteamIapTransaction(7, "76561198", {}, none); },
         "POST",
         "/api/shop/steam/init?userKey=" + K,
         {{"iapSteamId", "7"}, {"steamId", "76561198"}}},
        {"HandleSteamIapReceipt",
         [&](ApiService& a) { a.HandleSteamIapReceipt(18446744073709551615ull, {}, none); },
         "POST",
         "/api/shop/steam/handle?userKey=" + K,
         {{"orderId", "18446744073709551615"}}},
        {"GetUserRewards",
         [&](ApiService& a) { a.GetUserRewards(K, {}, none); },
         "GET",
         "/api/reward/available?userKey=" + K,
         {}},
        {"ClaimReward",
         [&](ApiService& a) { a.ClaimReward(K, "daily_login", {}, none, &extra); },
         "POST",
         "/api/reward/daily_login/claim?userKey=" + K,
         {{"a", "1"}, {"type", "daily_login"}}},
        {"GetUserQuests",
         [&](ApiService& a) { a.GetUserQuests(K, {}, none); },
         "GET",
         "/api/quest/available?userKey=" + K,
         {}},
        {"ClaimQuest",
         [&](ApiService& a) { a.ClaimQuest(K, 12, {}, none); },
         "POST",
         "/api/quest/12/claim?userKey=" + K,
         {}},
        {"GetImageFromRequest",
         [&](ApiService& a) { a.GetImageFromRequest("img/cover.png", {}, none); },
         "GET",
         "/img/cover.png",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's request, so that exactly one is expected below.
        backend.ClearRequests();
        c.call(Api());
        // The request is sent in the background and may not have been recorded before this
        // returns.
        ASSERT_TRUE(Settle());
        auto got = backend.Requests();
        // Guards the index below and catches an operation that sends twice.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].method, c.method);
        EXPECT_EQ(got[0].target, c.target);
        EXPECT_EQ(got[0].multipart, c.multipart);
        if (c.form.empty()) {
            EXPECT_EQ(got[0].body, "");  // POSTs without fields carry no body
        } else {
            // The fields are compared in order as well as by value: the extra field "a" comes
            // before the added "type".
            EXPECT_EQ(got[0].form, c.form);
        }
    }
    // The caller's map gained "type".
    EXPECT_EQ(extra, (ApiService::FormFields{{"a", "1"}, {"type", "daily_login"}}));
}

TEST_F(ApiServiceRequestTest, GuestAndDevelopmentBuildQueries) {
    // Nobody is signed in here, so the key parameter is still sent but with nothing after it.
    Api().GetShopData({}, {});
    // Waiting before the second call fixes the order in which the two requests are recorded.
    ASSERT_TRUE(Settle());
    // Outside production the version sent is "latest" in place of the app's own number.
    Api().SetIsInProd(false);
    Api().GetGameData({}, {});
    ASSERT_TRUE(Settle());
    auto got = backend.Requests();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].target, "/api/shop/available?userKey=");
    EXPECT_EQ(got[1].target, "/api/data/game?version=latest");
}

TEST_F(ApiServiceRequestTest, ClaimRewardReplacesAnExistingTypeField) {
    // The existing "type" is overwritten where it stands. It stays first and is not added a second
    // time after "b".
    ApiService::FormFields extra{{"type", "old"}, {"b", "2"}};
    Api().ClaimReward("k", "daily_login", {}, {}, &extra);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(backend.Requests().at(0).form, (Fields{{"type", "daily_login"}, {"b", "2"}}));
}

TEST_F(ApiServiceRequestTest, UrlHasExactlyOneSlashAfterTheHost) {
    // A leading slash in the path is optional and must not be doubled, so both spellings give the
    // same address.
    for (const char* path : {"api/x?y=1", "/api/x?y=1"}) {
        EXPECT_EQ(Api().ComposeUrl(path), "http://" + backend.Domain() + "/api/x?y=1") << path;
    }
    Api().SetScheme("https");
    Api().SetDomain("api.elsewhere.example");
    // An empty path still gets the slash after the host.
    EXPECT_EQ(Api().ComposeUrl(""), "https://api.elsewhere.example/");
}

TEST(ApiServiceSettingsTest, DeviceLanguagePicksTranslationAndMatchmakingLanguage) {
    // The two languages follow separate lists. Portuguese is in both, Spanish and Korean have a
    // translation but use English for matchmaking, and an unlisted language gives English for
    // both.
    struct Case {
        const char* device;
        const char* translation;
        const char* language;
    } cases[] = {
        {"Portuguese", "PT", "PT"}, {"Spanish", "ES", "EN"}, {"Korean", "KO", "EN"},
        {"English", "EN", "EN"},    {"French", "EN", "EN"},  {"", "EN", "EN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // Each row gets a new engine, and the language is set before Instance is called, so the
        // service starts from this row's device language.
        engine::Engine e(onlinetest::Config());
        ApiService::Settings(e).systemLanguage = c.device;
        ApiService* api = ApiService::Instance();
        EXPECT_EQ(api->GetTranslationLanguage(), c.translation);
        EXPECT_EQ(api->GetLanguage(), c.language);
    }
}

TEST(ApiServiceSettingsTest, SettingsComeFromTheEngineAndLanguageIsChecked) {
    engine::Engine e(onlinetest::Config());
    ApiSettings& settings = ApiService::Settings(e);
    // These changes are made before the service is fetched, because the checks below read the
    // values it started with.
    settings.systemLanguage = "English";
    settings.isInProd = false;
    settings.supportedRegions = {{"Mars", "Mars"}};
    ApiService* api = ApiService::Instance();
    // With isInProd false the development domain is chosen, while the scheme is https as nothing
    // here changed it.
    EXPECT_EQ(api->GetDomain(), settings.developmentDomain);
    EXPECT_EQ(api->GetScheme(), "https");
    EXPECT_EQ(api->GetSupportedRegions(), (ApiOrderedTable{{"Mars", "Mars"}}));
    EXPECT_EQ(api->GetSupportedTranslations().at(3).first, "KO");
    // Spanish is no matchmaking language, so the call leaves English in place, while Portuguese is
    // accepted. The translation setter below does take Spanish.
    api->SetLanguage("ES");
    EXPECT_EQ(api->GetLanguage(), "EN");
    api->SetLanguage("PT");
    EXPECT_EQ(api->GetLanguage(), "PT");
    api->SetTranslationLanguage("ES");
    EXPECT_EQ(api->GetTranslationLanguage(), "ES");
    // The region is stored as given, even though the supported list here holds nothing but Mars.
    api->SetRegion("Nowhere");
    EXPECT_EQ(api->GetRegion(), "Nowhere");
    EXPECT_EQ(api->GetBrowser(), "unknown");
    EXPECT_FALSE(api->IsShopEnabled());
    EXPECT_TRUE(!api->GetPlatform().empty());
}

}  // namespace
