/*
 * Checks how a shop section starts a real-money purchase, with a fake store in place of the
 * platform's. The Shop helper builds a small engine with one section and hands it the fake through
 * purchaserSource; a test then calls Purchase and looks at the skus that reached the fake, the
 * toasts on screen or the log. Whether the user is signed in comes from the UserService singleton,
 * which both tests share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/ShopRealMoneySection.h"
#include "online/UserService.h"
#include "platform/engine/Log.h"
#include "ui/ClientSceneTemplates.h"
#include "ui/PopupMessage.h"

namespace {

// Records the requested skus and keeps the latest error callback without calling it, so a test
// chooses when the store answers. The success callback is dropped.
struct FakePurchaser : IapPurchaser {
    std::vector<std::string> skus;
    OnError lastError;
    void PurchaseProduct(const std::string& productSku, OnSuccess, OnError onError) override {
        skus.push_back(productSku);
        lastError = std::move(onError);
    }
};

// The section is owned by the engine, so the raw pointer is valid until its object is destroyed.
// The lambda below captures this, so a Shop must stay where it was constructed.
struct Shop {
    engine::Engine e;
    FakePurchaser purchaser;
    ShopRealMoneySection* section = nullptr;
    Shop() {
        ClientSceneTemplates::RegisterUiTemplates(e);
        e.Build([&] { section = e.CreateObject("Gems")->AddComponent<ShopRealMoneySection>(); });
        section->purchaserSource = [this]() -> IapPurchaser* { return &purchaser; };
        e.Step(0.02f);
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (auto* t : e.FindObjectsOfType<PopupMessage>(true)) out.push_back(t->message);
        return out;
    }
};

// The assertion on the login state comes first because the service outlives a single test; with a
// user signed in, the refusal could not be seen.
TEST(ShopRealMoneySection, AGuestGetsTheLoginToastAndNothingStarts) {
    Shop s;
    ASSERT_FALSE(UserService::Instance()->IsLoggedIn());
    EXPECT_FALSE(s.section->Purchase("deal.gems-100"));
    EXPECT_TRUE(s.purchaser.skus.empty());
    EXPECT_EQ(s.Toasts(), std::vector<std::string>{"You must be logged in to do that."});
}

TEST(ShopRealMoneySection, ASignedInUserBuysTheProductOfTheSku) {
    Shop s;
    ApiUser user;
    user.id = 7;
    user.key = "user-key";
    UserService::Instance()->SetUser(user, false);
    EXPECT_TRUE(s.section->Purchase("deal.gems-100"));
    // The sku is passed to the store unchanged, and exactly once.
    EXPECT_EQ(s.purchaser.skus, std::vector<std::string>{"deal.gems-100"});
    EXPECT_TRUE(s.Toasts().empty());

    // An answer after the section is gone is dropped.
    engine::Destroy(&s.section->GetGameObject());
    // Gives the destroy a step to go through. From here on s.section must not be used.
    s.e.Step(0.02f);
    // The callback was stored during the purchase and now outlives the section that made it. No
    // check follows: the point is that the call returns without touching the destroyed section.
    s.purchaser.lastError("Unable to validate purchase: UserCancelled");

    // Without a store the purchase service refuses and logs the reason; nothing reaches a store.
    ShopRealMoneySection* other = nullptr;
    // This section gets no purchaserSource, unlike the one built by Shop.
    s.e.Build([&] { other = s.e.CreateObject("Packs")->AddComponent<ShopRealMoneySection>(); });
    engine::LogCapture log;
    other->Purchase("deal.gems-100");
    // The single entry is the earlier purchase, so the fake saw nothing new.
    EXPECT_EQ(s.purchaser.skus.size(), 1u);
    EXPECT_TRUE(log.Contains("IAPs not currently available on this device"));
}

}  // namespace
