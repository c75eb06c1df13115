// The buy popups, the pack opening and the price display show the packaged pictures and run
// their picture steps: currency and pack pictures by the game-data pack, the pack card back on
// its front, the pack's fill material, the pops of a discounted price and the price layout pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "meta/HUDPackReward.h"
#include "meta/HUDShopOpeningPack.h"
#include "meta/HUDShopPriceController.h"
#include "ui/Layout.h"
#include "meta/ShopBuyGemsPopup.h"
#include "meta/ShopBuyGoldPopup.h"
#include "meta/ShopBuyPackItemsPopup.h"
#include "meta/ShopBuyPackPopup.h"
#include "meta/ShowRewardsPopup.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/meta/MetaShopBed.h"
#include "ui/tweens/FlipObject.h"
#include "ui/tweens/ScaleAnimation.h"

namespace {

using metatest::MetaShopBed;

class ShopPictures : public MetaShopBed {
protected:
    // Appends to the packs already in the catalogue, so those remain available. The ids matter
    // further down: the pack items popup asks for pack 6 and the opening test for pack 5.
    void EditCatalogue(nlohmann::json& shop) override {
        // Packs whose skus are the game data's, so that their pictures are found.
        auto pack = [](int id, const char* sku, const char* itemSku) {
            // The braces after "rewards" make an array holding one object. With one pair fewer,
            // the JSON library would build a plain object instead.
            return nlohmann::json{{"id", id},
                                  {"sku", sku},
                                  {"name", sku},
                                  {"cost_coins", 300},
                                  {"cost_gems", 0},
                                  {"can_purchase", true},
                                  {"rewards", {{{"id", 1}, {"pack_id", id}, {"item_id", 13}, {"item_sku", itemSku}}}}};
        };
        shop["packs"].push_back(pack(5, "pack_space", "hat_beanie"));
        shop["packs"].push_back(pack(6, "pack_halloween", "hat_crown"));
    }
    // Works on its own copy of the request, so the caller's event keeps its popup type. The 30
    // frames give the popup time to open before a test looks at it.
    template <class E>
    void Raise(E request, PopupType type) {
        request.popupType = type;
        EventManager::Instance()->Trigger(request);
        Frames(30);
    }
    static std::string SpriteOf(engine::Component* root, const char* image) {
        ui::Image* i = root ? layout::FindImage(root->GetTransform(), image) : nullptr;
        return i && i->sprite ? i->sprite->Name() : "<none>";
    }
};

PopupBuyItemEvent Item(const char* sku) {
    PopupBuyItemEvent e;
    e.itemSku = sku;
    return e;
}

TEST_F(ShopPictures, GemAndGoldPopupsShowThePictureOfTheirPackSize) {
    struct Case {
        PopupType type;
        const char* sku;
        const char* picture;
    };
    // The order matters. The last case expects the picture that coins-pack4 left in the gold
    // popup, so it has to come directly after it.
    const Case cases[] = {
        {PopupType::GemsBuyConfirmation, "credits-pack1", "CreditsPack1"},
        {PopupType::GemsBuyConfirmation, "credits-pack3", "CreditsPack3"},
        {PopupType::GoldBuyConfirmation, "coins-pack2", "CoinsPack2"},
        {PopupType::GoldBuyConfirmation, "coins-pack4", "CoinsPack4"},
        // An offer without a game-data pack keeps the picture it had.
        {PopupType::GoldBuyConfirmation, "deal.missing", "CoinsPack4"},
    };
    for (const auto& c : cases) {
        Raise(Item(c.sku), c.type);
        // The two popups are different classes, so one branch is cast to Component to give the
        // conditional a common type.
        engine::Component* popup = c.type == PopupType::GemsBuyConfirmation
                                       ? static_cast<engine::Component*>(Popup<ShopBuyGemsPopup>(c.type))
                                       : Popup<ShopBuyGoldPopup>(c.type);
        ASSERT_TRUE(popup) << c.sku;
        EXPECT_EQ(SpriteOf(popup, "ItemImage"), c.picture) << c.sku;
        if (std::string(c.sku) == "coins-pack4") metatest::Screenshot("shop_buy_gold_picture");
    }
}

TEST_F(ShopPictures, PackPopupShowsThePackPictureOnTheFrontOfItsCard) {
    PopupBuyPackEvent space;
    space.packSku = "pack_space";
    Raise(space, PopupType::PackBuyConfirmation);
    auto* popup = Popup<ShopBuyPackPopup>(PopupType::PackBuyConfirmation);
    ASSERT_TRUE(popup);
    EXPECT_EQ(SpriteOf(popup, "PackImage"), "PackSpace");
    metatest::Screenshot("shop_buy_pack");
    // Kept across both openings: the checks after the second one read this same object, which
    // shows the popup's card being reset.
    FlipObject* card = popup->flipObject.Get();
    ASSERT_TRUE(card) << "the card on \"Popup\"";
    // Turns the card to its back on purpose. Without this the later check for the front face would
    // pass even if opening the popup reset nothing.
    card->FlipContainer();
    Frames(30);
    ASSERT_TRUE(card->IsFlipped());
    EXPECT_FALSE(card->frontInfo->ActiveSelf());

    // The next pack opens on its front face with its own picture.
    popup->OnTriggerCancelPurchase();
    Frames(30);
    PopupBuyPackEvent halloween;
    halloween.packSku = "pack_halloween";
    Raise(halloween, PopupType::PackBuyConfirmation);
    EXPECT_FALSE(card->IsFlipped());
    EXPECT_TRUE(card->frontInfo->ActiveSelf());
    EXPECT_FALSE(card->backInfo->ActiveSelf());
    EXPECT_EQ(SpriteOf(popup, "PackImage"), "PackHalloween");
}

TEST_F(ShopPictures, PackItemsPopupShowsThePackPicture) {
    PopupBuyPackEvent pack;
    // This popup is asked for by pack id and not by sku. Pack 6 is pack_halloween from
    // EditCatalogue, and its reward hat_crown explains the icon expected below.
    pack.packId = 6;
    Raise(pack, PopupType::PackItemsBuyConfirmation);
    auto* popup = Popup<ShopBuyPackItemsPopup>(PopupType::PackItemsBuyConfirmation);
    ASSERT_TRUE(popup && popup->IsVisible());
    EXPECT_EQ(SpriteOf(popup, "BundlePackImage"), "PackHalloween");
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(popup->ItemsEntries().empty());
    ShopRewardItem* card = popup->ItemsEntries().front().Get();
    ASSERT_TRUE(card);
    EXPECT_EQ(SpriteOf(card, "EntryImage"), "HatCrown") << "the item card shows the item's baked icon";
    metatest::Screenshot("shop_buy_pack_items_pictures");
}

TEST_F(ShopPictures, OpeningAPackShowsItsPictureAndFillsItsOwnMaterial) {
    ShowRewardsEvent request;
    ApiUserReward reward;
    reward.type = "pack";
    reward.quantity = 1;
    // The id of pack_space from EditCatalogue, hence the PackSpace picture.
    reward.packId = 5;
    request.rewardsToShow = {reward};
    request.popupType = PopupType::ShowRewards;
    EventManager::Instance()->Trigger(request);
    Frames(60);
    auto* popup = Popup<ShowRewardsPopup>(PopupType::ShowRewards);
    ASSERT_TRUE(popup);
    auto* pack = popup->GetHUDReward<HUDPackReward>();
    ASSERT_TRUE(pack && pack->IsVisible());
    EXPECT_EQ(SpriteOf(pack, "ChestButton"), "PackSpace");
    metatest::Screenshot("rewards_pack_picture");

    HUDShopOpeningPack* opening = pack->openingPack.Get();
    ASSERT_TRUE(opening);
    ui::Image* image = opening->packImage.Get();
    ASSERT_TRUE(image);
    ASSERT_TRUE(opening->fillMaterialClone);
    EXPECT_EQ(image->Material(), opening->fillMaterialClone) << "the pack draws with its own copy";
    // If the copy were the reference itself, animating the fill would change the material for
    // everything else that uses it.
    EXPECT_NE(opening->fillMaterialClone, opening->uiFillMaterialReference);
    EXPECT_EQ(opening->fillMaterialClone->GetColor(HUDShopOpeningPack::FILL_COLOR, {0, 0, 0, 0}), opening->fillColor);
    // The fallback of -1 can't be mistaken for the starting value 0.
    EXPECT_EQ(opening->fillMaterialClone->GetFloat(HUDShopOpeningPack::FILL_AMOUNT_SHADER, -1), 0.0f);

    // The fill rises to 0.15 over 0.8 of the opening.
    opening->AnimateOpening(2.0f);
    e.StepFrames(48, 1.0f / 60);  // 0.8 s
    const float midway = opening->fillMaterialClone->GetFloat(HUDShopOpeningPack::FILL_AMOUNT_SHADER, -1);
    // Bounds instead of an exact value, so the check holds for any easing that lies between the
    // two ends at half time. A linear rise would give 0.075 here.
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.15f);
    e.StepFrames(60, 1.0f / 60);  // past 1.6 s
    EXPECT_FLOAT_EQ(opening->fillMaterialClone->GetFloat(HUDShopOpeningPack::FILL_AMOUNT_SHADER, -1), 0.15f);
    EXPECT_FLOAT_EQ(opening->FillAmount(), 0.15f);
}

// A price display of its own with a "Prices" row, to see the pops and the layout pass.
struct PriceBed : MetaShopBed {
    HUDShopPriceController* price = nullptr;
    ui::HorizontalLayoutGroup* row = nullptr;
    void SetUp() override {
        // Has to run first, because the engine and the canvas used below come from the base bed.
        MetaShopBed::SetUp();
        e.Build([&] {
            auto* container = testsupport::MakeRect(canvas->GetTransform(), "PriceContainer", 100, 100, 400, 60);
            auto* prices = testsupport::MakeRect(container->GetTransform(), "Prices", 0, 0, 400, 60);
            row = prices->GetGameObject().AddComponent<ui::HorizontalLayoutGroup>();
            // Starts switched off, so the prices can be laid out only if the controller turns the
            // row on for a pass. The test then checks that it is off again.
            row->SetEnabled(false);
            // Both texts start at the same x, so a difference between them later comes from the
            // layout. DiscountPrice is created first and therefore lands on the left.
            for (const char* name : {"DiscountPrice", "Price"}) {
                auto* t = testsupport::MakeRect(prices->GetTransform(), name, 0, 0, 120, 50);
                t->GetGameObject().AddComponent<ui::Text>();
                auto* pop = t->GetGameObject().AddComponent<ScaleAnimation>();
                // Keeps the animation from starting by itself, so a pop seen in the test was
                // started by the controller.
                pop->playOnEnable = false;
                pop->loop = false;
                pop->from = {1.3f, 1.3f, 1};
                pop->to = {1, 1, 1};
                pop->duration = 0.5f;
            }
            // Added last, when the row, the texts and their animations already exist for it to
            // find.
            price = container->GetGameObject().AddComponent<HUDShopPriceController>();
        });
        Frames(2);
    }
    // Pass -1 as before for a price without an old one. The single frame lets the display react
    // before the caller checks it.
    void ShowPrice(float now, float before) {
        price->priceData = ShopEntryPriceData(now, before, CurrencyType::Gold);
        price->Show(true);
        Frames(1);
    }
    // The name must belong to an object under the price display, as the result of the lookup is
    // used without a check.
    engine::Vector3 ScaleOf(const char* name) {
        return layout::FindObject(price->GetTransform(), name)->GetTransform().LocalScale();
    }
};

TEST_F(PriceBed, ADiscountedPricePopsAndTheRowIsLaidOutOnce) {
    // Confirms that the controller found both animations and the row in the hierarchy built by
    // SetUp; without them there would be nothing to pop or lay out.
    ASSERT_TRUE(price->scaleAnimationPrice && price->scaleAnimationDiscountPrice && price->pricesHorizontalLayoutGroup);
    ShowPrice(200, 400);
    EXPECT_TRUE(price->hasDiscount);
    Frames(3);
    // Only four frames after showing, the shrink from 1.3 to 1 over 0.5 s must still be under way.
    for (const char* name : {"Price", "DiscountPrice"}) EXPECT_GT(ScaleOf(name).x, 1.01f) << name << " pops";
    // The row put the two prices side by side and is off again.
    const float oldX = layout::FindObject(price->GetTransform(), "DiscountPrice")->GetTransform().LocalPosition().x;
    const float newX = layout::FindObject(price->GetTransform(), "Price")->GetTransform().LocalPosition().x;
    EXPECT_LT(oldX, newX);
    EXPECT_FALSE(row->Enabled());
    Frames(60);
    for (const char* name : {"Price", "DiscountPrice"}) EXPECT_FLOAT_EQ(ScaleOf(name).x, 1.0f) << name << " settles";

    // Without an old price nothing pops.
    ShowPrice(150, -1);
    EXPECT_FALSE(price->hasDiscount);
    Frames(3);
    EXPECT_FLOAT_EQ(ScaleOf("Price").x, 1.0f);
}

}  // namespace
