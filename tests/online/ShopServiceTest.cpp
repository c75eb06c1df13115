#include "online/ShopService.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "online/LiveServiceEvents.h"
#include "online/ShopDataFailedEvent.h"
#include "online/ShopDataUpdatedEvent.h"
#include "tests/online/OnlineTestBed.h"

namespace {

using onlinetest::OnlineTestBed;
using standin::BackendStandIn;

const std::string kShopPath = "/api/shop/available";

class ShopServiceTest : public OnlineTestBed {
protected:
    void SetUp() override {
        OnlineTestBed::SetUp();
        EventManager::Instance()->Subscribe<ShopDataFailedEvent>(
            [this](const ShopDataFailedEvent& e) { failures.push_back(e.err.message); });
        EventManager::Instance()->Subscribe<ShopDataUpdatedEvent>([this](const ShopDataUpdatedEvent& e) {
            ++updates;
            lastItems = e.items;
        });
    }
    ShopService& Shop() { return *ShopService::Instance(); }
    std::vector<std::string> failures;
    int updates = 0;
    std::shared_ptr<const ShopCatalogueMap<ApiShopItem>> lastItems;
};

// Counts matching lines, not occurrences: a line that holds the text twice adds one.
int CountLines(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// One scripted answer serves all three attempts of a fetch. Each attempt logs its own line, but
// listeners hear a single failure, after the last one.
TEST_F(ShopServiceTest, ThreeAttemptsThenOneFailureKeepingTheOldCatalogue) {
    // Unreachable before any catalogue: three requests, three lines, one event.
    backend.Script(kShopPath, {500, "", "application/json", {}});
    std::size_t mark = LogMark();
    Shop().FetchShopData();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(backend.CountRequests(kShopPath), 3u);
    auto lines = LogSince(mark);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        EXPECT_EQ(CountLines(lines, "Failed to load shop data after attempt #" + std::to_string(attempt) +
                                        ": 500: Internal Server Error"),
                  1);
    }
    EXPECT_EQ(CountLines(lines, "after attempt #4"), 0);
    EXPECT_EQ(failures, std::vector<std::string>{"500: Internal Server Error"});
    EXPECT_FALSE(Shop().IsDataLoaded());
    EXPECT_FALSE(Shop().GetItems());
    // An unknown sku gives the text "None" here, not an empty string, even with no catalogue
    // loaded.
    EXPECT_EQ(Shop().GetRarityFromSku("hat_crown"), "None");

    // The sample catalogue loads; later the backend goes away again.
    backend.ClearScripts();
    Shop().FetchShopData();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Shop().IsDataLoaded());
    EXPECT_EQ(updates, 1);
    auto crown = Shop().GetItemBySku("hat_crown");
    ASSERT_TRUE(crown);
    // Four requests have been made by now, three failed and one good. Clearing them lets the next
    // count of 3 stand for the second outage alone.
    backend.ClearRequests();
    backend.Script(kShopPath, {503, "", "application/json", {}});
    Shop().FetchShopData();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(backend.CountRequests(kShopPath), 3u);
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures.back(), "503: Service Unavailable");
    EXPECT_TRUE(Shop().IsDataLoaded());
    // Comparing pointers shows that the failed fetch left the very same item object in place, not
    // an equal copy.
    EXPECT_EQ(Shop().GetItemBySku("hat_crown"), crown);
    EXPECT_EQ(Shop().GetRarityFromSku("hat_crown"), "Legendary");
    EXPECT_EQ(updates, 1);
}

TEST_F(ShopServiceTest, ALaterAttemptThatSucceedsRaisesNoFailure) {
    backend.Queue(kShopPath, {500, "", "application/json", {}});
    backend.Queue(kShopPath, {200, "not json", "text/plain", {}});
    Shop().FetchShopData();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(backend.CountRequests(kShopPath), 3u);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Shop().DataLoadAttempts(), 3);
    // A new fetch counts its attempts from the start.
    Shop().FetchShopData();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Shop().DataLoadAttempts(), 1);
}

TEST_F(ShopServiceTest, LookupsFollowTheAnswersOrder) {
    backend.Script(kShopPath, {200,
                               R"({"status":"success",
    "items":[{"id":5,"sku":"dup","rarity":"Rare"},{"id":6,"sku":"dup","rarity":"Epic"},{"id":7,"sku":"Dup"}],
    "iaps":[{"id":1,"sku":"iap.a","can_purchase":true},{"id":2,"sku":"iap.b","can_purchase":true}]})",
                               "application/json",
                               {}});
    Shop().FetchShopData();
    ASSERT_TRUE(Settle());
    // Items 5 and 6 share the sku "dup" and the first in the answer wins. Item 6 can still be
    // reached by its id, and skus are matched by case.
    EXPECT_EQ(Shop().GetItemBySku("dup")->id, 5);
    EXPECT_EQ(Shop().GetItemBySku("Dup")->id, 7);
    EXPECT_FALSE(Shop().GetItemBySku("DUP"));
    EXPECT_EQ(Shop().GetItem(6)->rarity, "Epic");
    EXPECT_FALSE(Shop().GetItem(99));
    ASSERT_TRUE(Shop().GetDeals());
    // The answer has no deals field, which gives an empty list once loaded and not a null one.
    EXPECT_TRUE(Shop().GetDeals()->empty());
    ASSERT_TRUE(Shop().GetItems());
    std::vector<int> ids;
    auto items = Shop().GetItems();
    for (const auto& item : *items) ids.push_back(item->id);
    EXPECT_EQ(ids, (std::vector<int>{5, 6, 7}));

    // Taken before the block and read after it: the flag changes on the entry a caller already
    // holds. Blocking also raises an update event, the second after the one from the fetch.
    auto held = Shop().GetIapBySku("iap.b");
    Shop().BlockIapPurchases();
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(held->can_purchase);
    EXPECT_FALSE(Shop().GetIap(1)->can_purchase);
}

TEST_F(ShopServiceTest, ConfigurationIsReplacedOnlyByExtrasThatCarryOne) {
    EXPECT_FALSE(Shop().GetSectionsOrder());
    EXPECT_FALSE(Shop().GetShopVisualOverridesBySection("featured"));
    ShopConfiguration config;
    ReadJson(nlohmann::json::parse(R"({"sections":{"featured":{"rows":2,"entry_width":1}},"section_order":["featured"],
    "visual_overrides":[{"section":"featured","sku":"a"},{"section":"gems","sku":"b"},{"section":"featured","sku":"c"}]})"),
             config);
    SessionStartExtraEvent withConfig;
    withConfig.sessionStartExtra.shop_config = config;
    EventManager::Instance()->Trigger(withConfig);
    EventManager::Instance()->Trigger(SessionStartExtraEvent{});  // extras without one keep it
    ASSERT_TRUE(Shop().GetSectionsOrder());
    // The getter hands out the service's own list, so an entry added by the caller shows up in the
    // next call.
    Shop().GetSectionsOrder()->push_back("gems");
    EXPECT_EQ(Shop().GetSectionsOrder()->size(), 2u);
    EXPECT_EQ(Shop().GetSectionConfiguration("featured")->rows, 2);
    EXPECT_FALSE(Shop().GetSectionConfiguration("packs"));
    // Filtering keeps the configured order: "b" belongs to gems, which leaves "a" and "c", with
    // "c" at index 1.
    auto featured = Shop().GetShopVisualOverridesBySection("featured");
    ASSERT_TRUE(featured);
    ASSERT_EQ(featured->size(), 2u);
    EXPECT_EQ((*featured)[1].sku, "c");
    // With a configuration present, an unknown section gives an empty list; before there was one,
    // the same getter gave null.
    EXPECT_TRUE(Shop().GetShopVisualOverridesBySection("none")->empty());
    EXPECT_EQ(Shop().GetIAPPacksSkus(), std::vector<std::string>{"deal.chest-christmas-2020"});
    EXPECT_EQ(Shop().GetThanksgivingSkus().size(), 5u);
}

}  // namespace
