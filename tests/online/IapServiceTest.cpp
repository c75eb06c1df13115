#include "online/IapService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "online/ShopService.h"
#include "online/TestIapStore.h"
#include "online/UserIapPurchasedEvent.h"
#include "online/UserService.h"
#include "tests/online/OnlineTestBed.h"
#include "ui/PopupRequests.h"

namespace {

using onlinetest::OnlineTestBed;

const char* kKey = "uk-7f3c9a2e5b814d60a1c2";

class IapServiceTest : public OnlineTestBed {
protected:
    void SetUp() override {
        OnlineTestBed::SetUp();
        bool done = false;
        // Both callbacks set done, so a failed request ends the wait at once instead of running
        // into the timeout. The login check below then tells failure from success.
        Api().GetUser(
            kKey,
            [&](const ApiGetUserResponse& r) {
                if (r.user) UserService::Instance()->SetUser(*r.user, false);
                done = true;
            },
            [&](const ApiError&) { done = true; });
        ASSERT_TRUE(Pump([&] { return done; }));
        ASSERT_TRUE(UserService::Instance()->IsLoggedIn());
        auto owned = std::make_unique<TestIapStore>();
        // Ownership moves into the service on the next line, so the raw pointer is taken first. It
        // is only borrowed and should not be used after another SetStore call.
        store = owned.get();
        Iap().SetStore(std::move(owned));
        ShopService::Instance()->FetchShopData();
        ASSERT_TRUE(Pump([] { return ShopService::Instance()->IsDataLoaded(); }));
        ASSERT_TRUE(Pump([&] { return Iap().AreIapsAvailable(); }));
        // Subscribing last keeps events raised during set-up out of the two vectors, so a test can
        // expect exact sizes counted from zero.
        EventManager::Instance()->Subscribe<ShowRewardsEvent>(
            [this](const ShowRewardsEvent& e) { shown.push_back(e); });
        EventManager::Instance()->Subscribe<UserIapPurchasedEvent>(
            [this](const UserIapPurchasedEvent& e) { purchased.push_back(e.productSku); });
    }
    IapService& Iap() { return *IapService::Instance(); }
    // Needs a signed-in user, since the result is dereferenced without a check. Tests copy the
    // values they want to compare after the record has changed.
    const ApiUser& User() { return *UserService::Instance()->GetUser(); }

    // Collects what one purchase reported. The successes are counted rather than flagged, so a
    // callback that runs twice shows up as 2.
    struct Answer {
        int successes = 0;
        std::vector<std::string> errors;
        std::vector<ApiUserReward> rewards;
    };
    // The callbacks keep a reference to the answer, so it must stay alive until the purchase has
    // been answered.
    void Buy(const std::string& sku, Answer& answer) {
        Iap().PurchaseProduct(
            sku,
            [&answer](const ApiBuyResponse& r) {
                ++answer.successes;
                answer.rewards = r.rewards;
            },
            [&answer](const std::string& message) { answer.errors.push_back(message); });
    }

    TestIapStore* store = nullptr;
    std::vector<ShowRewardsEvent> shown;
    std::vector<std::string> purchased;
};

TEST_F(IapServiceTest, OnlyProductsWithAStoreIdAreRegistered) {
    // The stand-in's catalogue: gems, the crown and the three seasonal deals, all with store ids.
    ASSERT_EQ(store->registered.size(), 5u);
    EXPECT_EQ(store->registered[0].id, "credits-pack1");
    EXPECT_EQ(store->registered[0].storeIds.at("AppleAppStore"), "gems100");
    EXPECT_EQ(store->registered[0].storeIds.at("GooglePlay"), "gems_100");
}

TEST_F(IapServiceTest, AStorePurchaseIsConfirmedOnlyAfterTheBackendCreditedIt) {
    const int32_t gems = User().gems;
    Answer answer;
    Buy("credits-pack1", answer);
    // No frame is stepped between Buy and this check: the test store delivers the purchase inside
    // the call unless holdPurchases is set.
    ASSERT_EQ(store->pending.size(), 1u) << "pending while the backend validates";
    EXPECT_TRUE(store->confirmed.empty());
    // The id is copied now because a confirmed purchase leaves the pending list.
    const std::string tid = store->pending[0].transactionId;
    ASSERT_TRUE(Pump([&] { return answer.successes == 1; }));
    EXPECT_EQ(store->confirmed, std::vector<std::string>{tid});
    EXPECT_EQ(User().gems, gems + 100);
    EXPECT_EQ(Iap().OutcomeOf(tid), IapService::ReceiptOutcome::Credited);
    ASSERT_EQ(answer.rewards.size(), 1u);
    EXPECT_EQ(answer.rewards[0].type, "gems");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(purchased, std::vector<std::string>{"credits-pack1"});
    EXPECT_FALSE(ShopService::Instance()->GetIapBySku("credits-pack1")->can_purchase) << "blocked until refetched";
    ASSERT_TRUE(Settle());

    // The store reports the same purchase again (its confirmation was lost): the backend says it
    // already handled this receipt, the client knows it credited it, so it is confirmed silently.
    store->Redeliver(
        {"credits-pack1", tid, R"({"Store":"TestStore","TransactionID":")" + tid + R"(","Payload":"credits-pack1"})"});
    // No caller is waiting for a redelivered purchase, so the outcome stored under the transaction
    // id is the signal: it changes from Credited to AlreadyCredited.
    ASSERT_TRUE(Pump([&] { return Iap().OutcomeOf(tid) == IapService::ReceiptOutcome::AlreadyCredited; }));
    // The same id appears twice because the repeat is confirmed too, while gems, popups and
    // purchase events stay at their earlier values.
    EXPECT_EQ(store->confirmed, (std::vector<std::string>{tid, tid}));
    EXPECT_EQ(User().gems, gems + 100);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(purchased.size(), 1u);
}

TEST_F(IapServiceTest, AnAlreadyOwnedRefusalIsNotConsumed) {
    Answer first;
    Buy("iap.crown", first);
    ASSERT_TRUE(Pump([&] { return first.successes == 1; }));
    ASSERT_TRUE(Settle());

    // A second crown: the backend refuses because the item is owned. The word "already" is in
    // the text, but this transaction was never credited: the paid purchase stays open.
    Answer second;
    Buy("iap.crown", second);
    // The first crown has left the list, so the single entry belongs to the second purchase.
    ASSERT_EQ(store->pending.size(), 1u);
    const std::string tid = store->pending[0].transactionId;
    ASSERT_TRUE(Pump([&] { return !second.errors.empty(); }));
    EXPECT_EQ(second.errors, std::vector<std::string>{"Unable to validate purchase: Item already owned"});
    EXPECT_EQ(second.successes, 0);
    EXPECT_EQ(Iap().OutcomeOf(tid), IapService::ReceiptOutcome::Refused);
    // The refused purchase is still pending under the same id, so neither the paid transaction nor
    // its receipt is lost.
    ASSERT_EQ(store->pending.size(), 1u);
    EXPECT_EQ(store->pending[0].transactionId, tid);
    EXPECT_EQ(store->confirmed.size(), 1u) << "only the first crown was confirmed";
}

TEST_F(IapServiceTest, EachPurchaseAnswersItsOwnCaller) {
    // Holding the store's answers leaves two purchases of one product open together, so the sku
    // alone cannot tell the callers apart.
    store->holdPurchases = true;
    Answer a;
    Answer b;
    Buy("credits-pack1", a);
    Buy("credits-pack1", b);
    store->CompleteHeld();
    // A sum of 2 could also be 2 + 0, which is why each answer is checked separately below.
    ASSERT_TRUE(Pump([&] { return a.successes + b.successes == 2; }));
    EXPECT_EQ(a.successes, 1);
    EXPECT_EQ(b.successes, 1);
    EXPECT_TRUE(a.errors.empty() && b.errors.empty());

    Answer failed;
    store->holdPurchases = true;
    Buy("iap.crown", failed);
    // The failure reaches the caller inside this call, without pumping, and the reason's name ends
    // the message.
    store->Fail("iap.crown", IapPurchaseFailureReason::UserCancelled);
    EXPECT_EQ(failed.errors, std::vector<std::string>{"Unable to validate purchase: UserCancelled"});
}

TEST_F(IapServiceTest, WithoutAStorePurchasesFailAtOnce) {
    Iap().SetStore(nullptr);
    Answer answer;
    Buy("credits-pack1", answer);
    EXPECT_EQ(answer.errors, std::vector<std::string>{"IAPs not currently available on this device"});
}

TEST_F(IapServiceTest, AWebStoreReceiptReReadsTheUserFromTheBackend) {
    const ApiUser before = User();
    // The host's record claims a fortune and another key; only the backend's record counts.
    Iap().OnHandleXSollaReceipt(
        R"({"status":"success","user":{"id":42,"key":"uk-forged","coins":999999,"gems":999999}})");
    // Settling lets the user request finish; the extra frames give a popup raised later the chance
    // to appear before the list is checked.
    ASSERT_TRUE(Settle());
    e.StepFrames(3);
    EXPECT_EQ(User().key, before.key);
    EXPECT_EQ(User().coins, before.coins);
    EXPECT_TRUE(shown.empty()) << "the backend's record holds nothing new";
    Iap().OnHandleXSollaReceipt("not json");
    EXPECT_TRUE(shown.empty());
}

TEST(IapServiceRewards, TheUserRecordsDifferenceIsWhatWasGranted) {
    ApiUser before;
    before.gems = 20;
    before.coins = 500;
    // The middle number comes back as the item or pack id in the result. For packs the last number
    // is the count.
    before.licenses = {{1, 10, 1}};
    before.packs = {{1, 3, 1}};
    ApiUser after = before;
    after.gems = 120;
    after.licenses.push_back({2, 14, 1});
    after.packs = {{1, 3, 3}};
    std::vector<std::string> got;
    for (const auto& r : IapService::RewardsBetween(before, after))
        got.push_back(r.type + ":" + std::to_string(r.quantity) + ":" + std::to_string(r.itemId) + ":" +
                      std::to_string(r.packId));
    // Gems give 120 - 20 = 100, and the unchanged 500 coins give no entry. Pack 3 rises from 1 to
    // 3 and is reported as two entries of one pack, not as one entry with quantity 2.
    EXPECT_EQ(got, (std::vector<std::string>{"gems:100:0:0", "item:1:14:0", "pack:1:0:3", "pack:1:0:3"}));
    EXPECT_TRUE(IapService::RewardsBetween(after, before).empty()) << "less of everything grants nothing";
}

}  // namespace
