/*
 * Drives the popup that reveals rewards one at a time and checks what it shows at each step.
 * Requests enter as a ShowRewardsEvent, the popup sorts them by kind, and a current index moves
 * through the sorted list, picking the panel to show. Advancing past the last reward closes the
 * popup. A pack differs: opening it sends a request, and its contents join the list before the
 * index moves on. The pack-opening and emote tests sign in first, since they work on a user's
 * data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterTemplates.h"
#include "characters/CosmeticPreview.h"
#include "match/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "meta/HUDCosmeticReward.h"
#include "meta/HUDCurrencyReward.h"
#include "meta/HUDEmoteReward.h"
#include "meta/HUDPackReward.h"
#include "meta/HUDShopOpeningPack.h"
#include "meta/ShowRewardsPopup.h"
#include "core/assets/AssetManager.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "tests/meta/MetaShopBed.h"
#include "tests/meta/MetaTestKit.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/WindowInputKit.h"

namespace {

using metatest::MetaShopBed;
using metatest::Recorder;

// Items are named by sku and packs by id, so the two trailing arguments are passed just for those
// kinds; coins and gems need neither.
ApiUserReward Reward(const char* type, int32_t quantity, const char* sku = "", int32_t packId = 0) {
    ApiUserReward r;
    r.type = type;
    r.quantity = quantity;
    r.itemSku = sku;
    r.packId = packId;
    return r;
}

class ShowRewards : public MetaShopBed {
protected:
    // Goes through the event manager instead of calling the popup, then runs 30 frames so that the
    // popup has settled. The popup is looked up by its type, which also finds it when an empty
    // request left it closed.
    ShowRewardsPopup* Raise(std::vector<ApiUserReward> rewards) {
        ShowRewardsEvent e;
        e.popupType = PopupType::ShowRewards;
        // The list arrives by value, so moving it here leaves a caller's own copy, such as a table
        // case, intact.
        e.rewardsToShow = std::move(rewards);
        EventManager::Instance()->Trigger(e);
        Frames(30);
        return Popup<ShowRewardsPopup>(PopupType::ShowRewards);
    }
    // The kinds in the order the OK button walks them.
    std::vector<std::string> Walk(ShowRewardsPopup* popup) {
        std::vector<std::string> shown;
        // The cap of 20 ends the loop if the popup never closes; the comparison with the expected
        // list then fails instead of the test hanging.
        while (popup->IsVisible() && popup->CurrentReward() && shown.size() < 20) {
            // Recorded before advancing, as the step changes the current reward. A reward of 100
            // coins becomes "coins:100".
            shown.push_back(popup->CurrentReward()->type + ":" + std::to_string(popup->CurrentReward()->quantity));
            popup->OnTriggerNextReward();
            Frames(20);
        }
        return shown;
    }
};

TEST_F(ShowRewards, RevealsItemsThenCoinsGemsAndPacksKeepingTheOrderWithinAKind) {
    struct Case {
        const char* name;
        std::vector<ApiUserReward> given;
        std::vector<std::string> shown;
    };
    // The second case gives coins, item, cosmetic and expects cosmetic, item, coins. The cosmetic
    // overtakes an item that stood before it, so a kind without a place in the order ranks ahead
    // of items rather than level with them. The third has gems 1 and gems 2 staying in that order
    // while coins move ahead of both.
    const Case cases[] = {
        {"coins, cosmetic, gems",
         {Reward("coins", 100), Reward("item", 1, "hat_crown"), Reward("gems", 250)},
         {"item:1", "coins:100", "gems:250"}},
        {"an unknown kind first",
         {Reward("coins", 5), Reward("item", 1, "hat_crown"), Reward("cosmetic", 2, "hat_beanie")},
         {"cosmetic:2", "item:1", "coins:5"}},
        {"equal kinds keep their order",
         {Reward("gems", 1), Reward("gems", 2), Reward("coins", 3)},
         {"coins:3", "gems:1", "gems:2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before the raise, so it holds this case's two updates: one
        // on opening with the flag true, one on closing with it false.
        Recorder<ShowRewardsUpdatedEvent> updates;
        auto* popup = Raise(c.given);
        ASSERT_TRUE(popup);
        EXPECT_EQ(Walk(popup), c.shown);
        EXPECT_FALSE(popup->IsVisible());
        ASSERT_EQ(updates.seen.size(), 2u);
        EXPECT_TRUE(updates.seen[0].isShowingRewards);
        EXPECT_FALSE(updates.seen[1].isShowingRewards);
    }
}

TEST_F(ShowRewards, AnEmptyRequestStaysClosedAndANewOneStartsOver) {
    Recorder<ShowRewardsUpdatedEvent> updates;
    auto* popup = Raise({});
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_TRUE(updates.seen.empty());

    // Five rewards and two advances leave the index at 2 with the popup still open, which sets up
    // a request arriving in the middle of a walk.
    popup = Raise({Reward("coins", 1), Reward("coins", 2), Reward("coins", 3), Reward("coins", 4), Reward("coins", 5)});
    popup->OnTriggerNextReward();
    popup->OnTriggerNextReward();
    Frames(10);
    EXPECT_EQ(popup->CurrentRewardIndex(), 2u);
    // The new list replaces the old one instead of joining it: the index returns to 0 and the
    // coins not yet passed are never shown.
    Raise({Reward("gems", 7), Reward("gems", 8)});
    EXPECT_EQ(popup->CurrentRewardIndex(), 0u);
    EXPECT_EQ(Walk(popup), (std::vector<std::string>{"gems:7", "gems:8"}));
}

TEST_F(ShowRewards, EachKindGetsItsPanelAndTheOkButtonHidesOnAPack) {
    // Given as gems, item, pack but revealed as item, gems, pack, so the checks below follow the
    // sorted order.
    auto* popup = Raise({Reward("gems", 250), Reward("item", 1, "hat_crown"), Reward("pack", 1, "", 1)});
    ASSERT_TRUE(popup && popup->confirmationUIComponent);
    auto* cosmetic = popup->GetHUDReward<HUDCosmeticReward>();
    ASSERT_TRUE(cosmetic);
    EXPECT_TRUE(cosmetic->IsVisible());
    ASSERT_TRUE(cosmetic->itemNameText);
    EXPECT_EQ(cosmetic->itemNameText->GetText(), "Crown");
    metatest::Screenshot("rewards_cosmetic");
    popup->OnTriggerNextReward();
    Frames(20);
    auto* gems = popup->GetHUDReward<HUDGemsReward>();
    EXPECT_TRUE(gems->IsVisible());
    EXPECT_FALSE(cosmetic->IsVisible());
    EXPECT_EQ(gems->itemQuantityText->GetText(), "x250");
    engine::Transform* icon = gems->GetTransform().Find("Icon");
    ASSERT_NE(icon, nullptr);
    auto* picture = icon->GetGameObject().GetComponent<ui::Image>();
    ASSERT_TRUE(picture && picture->sprite) << "the gems are a plain block";
    // Compares sprite pointers, so the icon has to use the very asset the manager hands out for
    // that path; an equal-looking copy would fail.
    EXPECT_EQ(picture->sprite, AssetManager::Instance()->GetAsset<render::Sprite>("Textures/RewardIcons/gems"));
    popup->OnTriggerNextReward();
    Frames(20);
    auto* pack = popup->GetHUDReward<HUDPackReward>();
    EXPECT_TRUE(pack->IsVisible());
    EXPECT_FALSE(popup->confirmationUIComponent->IsVisible()) << "a pack is left by opening or skipping it";
    metatest::Screenshot("rewards_pack");
    // The skip background passes the pack unopened; on the last reward the OK button comes back.
    pack->OnSkip();
    Frames(20);
    EXPECT_TRUE(popup->confirmationUIComponent->IsVisible());
    EXPECT_TRUE(popup->IsVisible());
}

TEST_F(ShowRewards, OpeningAPackQueuesItsContentsBeforeTheRewardsBehindIt) {
    SignIn();
    Recorder<UserUpdatedEvent> users;
    auto* popup = Raise({Reward("pack", 1, "", 1)});
    ASSERT_TRUE(popup);
    // Gems are passed before coins here but expected after them, so rewards added later are sorted
    // by kind as well.
    popup->AddRewards({Reward("gems", 20), Reward("coins", 10)});  // queued behind the pack
    ASSERT_EQ(popup->CurrentReward()->type, "pack");
    auto* pack = popup->GetHUDReward<HUDPackReward>();
    ASSERT_TRUE(pack && pack->IsVisible());
    pack->OpenPack();
    pack->OpenPack();  // a second tap while the request is in flight sends nothing
    // Nothing advances the popup by hand: the index reaches 1 by itself once the answer has been
    // handled, hence the wait of up to 30 seconds.
    ASSERT_TRUE(Pump([&] { return popup->CurrentRewardIndex() == 1; }, std::chrono::seconds(30)));
    EXPECT_EQ(backend.CountRequests(std::string("/api/user/") + metatest::kUserKey + "/pack/open"), 1u);
    EXPECT_FALSE(pack->IsOpeningPack());
    EXPECT_FALSE(users.seen.empty()) << "the answer's user is stored";
    std::vector<std::string> rest;
    // Starts at 1 because the opened pack stays in the list at index 0. The item found next was
    // not queued by the test, so it came out of the pack.
    for (size_t i = 1; i < popup->Rewards().size(); ++i) rest.push_back(popup->Rewards()[i].type);
    EXPECT_EQ(rest, (std::vector<std::string>{"item", "coins", "gems"})) << "the pack's contents come first";
    EXPECT_TRUE(popup->GetHUDReward<HUDCosmeticReward>()->IsVisible());
}

TEST_F(ShowRewards, ATapOnThePackShakesItWhileItFillsWithLightThenItsContentsFollow) {
    SignIn();
    auto* popup = Raise({Reward("pack", 1, "", 1)});
    ASSERT_TRUE(popup);
    auto* pack = popup->GetHUDReward<HUDPackReward>();
    ASSERT_TRUE(pack && pack->IsVisible());
    ASSERT_TRUE(pack->packImage && pack->packImage->sprite) << "the pack shows its own picture";
    HUDShopOpeningPack* opening = pack->openingPack.Get();
    ASSERT_TRUE(opening && opening->packRectTransform);
    testsupport::WindowInputKit kit(e);
    ASSERT_TRUE(kit.Ready());
    auto c = pack->packImage->GetRectTransform()->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle: x values of 100 and
    // 300 give 200.
    const engine::Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    const testsupport::ScreenRegion middle{static_cast<int>(centre.x) - 30, static_cast<int>(centre.y) - 30,
                                           static_cast<int>(centre.x) + 30, static_cast<int>(centre.y) + 30};
    // The colour that would fill the middle if no picture covered it. Less than half of the
    // sampled square may match it, both at rest and during the opening.
    const render::Pixel panel{230, 230, 240, 255};
    EXPECT_LT(testsupport::ShareOf(testsupport::Frame(e), middle, panel, 8), 0.5f) << "the picture is drawn at rest";
    kit.Click(centre);
    // Halfway into the glow: bigger, shaking, partly lit, and still drawn.
    ASSERT_TRUE(Pump([&] { return opening->FillAmount() >= 0.08f; }));
    EXPECT_TRUE(pack->IsOpeningPack());
    EXPECT_GT(opening->packRectTransform->LocalScale().x, 1.05f);
    // Both values are read with no frame between them, so the amount handed to the shader must
    // equal the one the animation reports.
    EXPECT_FLOAT_EQ(opening->fillMaterialClone->GetFloat(HUDShopOpeningPack::FILL_AMOUNT_SHADER, -1),
                    opening->FillAmount());
    EXPECT_LT(
        testsupport::ShareOf(testsupport::Frame(e, metatest::ScreenshotPath("rewards_pack_opening")), middle, panel, 8),
        0.5f)
        << "the picture is drawn while it opens";
    ASSERT_TRUE(Pump([&] { return popup->CurrentRewardIndex() == 1; }));
    EXPECT_FALSE(pack->IsOpeningPack());
}

TEST_F(ShowRewards, EquippingAWonEmoteReplacesTheLastSlot) {
    SignIn();
    UserService::Instance()->FetchUserBodyEquippment();
    // A copy taken before equipping, so the change made by the popup cannot leak into the expected
    // list.
    std::vector<int32_t> expected = UserService::Instance()->GetEmotesEquipped();
    ASSERT_EQ(expected.size(), 4u);
    Recorder<LocalPlayerEmotesUpdatedEvent> emotes;
    auto* popup = Raise({Reward("item", 1, "emote_wave")});
    auto* panel = popup->GetHUDReward<HUDEmoteReward>();
    ASSERT_TRUE(panel && panel->IsVisible() && panel->dataEmote);
    popup->EquipReward();
    // Just the last slot changes: with 1, 2, 3, 4 equipped and emote 9 won, the expected list is
    // 1, 2, 3, 9.
    expected.back() = panel->dataEmote->id;
    ASSERT_EQ(emotes.seen.size(), 1u);
    EXPECT_EQ(emotes.seen[0].emotesIds, expected);
}

// A won cosmetic is shown by its own live preview: the beanie's indigo is drawn inside the
// panel's preview rect, which before held only a block in the rarity's colour and a label.
TEST_F(ShowRewards, AWonCosmeticShowsItsOwnPreview) {
    CharacterTemplates::Register(e);  // the preview templates, as the client registers them
    auto* popup = Raise({Reward("item", 1, "hat_beanie")});
    ASSERT_TRUE(popup);
    auto* panel = popup->GetHUDReward<HUDCosmeticReward>();
    ASSERT_TRUE(panel && panel->IsVisible() && panel->parentPreview);
    auto* preview = dynamic_cast<CosmeticPreview*>(panel->itemPreview.Get());
    ASSERT_TRUE(preview) << "the panel holds a cosmetic preview";
    // The preview object appears some frames after the panel, so wait for it before reading its
    // cosmetic or sampling pixels.
    ASSERT_TRUE(Pump([&] { return preview->itemPreviewGO && preview->IsVisible(); }));
    Frames(30);
    ASSERT_TRUE(preview->cosmetic);
    EXPECT_EQ(preview->cosmetic->sku, "hat_beanie");
    auto c = panel->parentPreview->GetWorldCorners();
    const render::Texture& frame = testsupport::Frame(e, metatest::ScreenshotPath("rewards_cosmetic_preview"));
    int indigo = 0, total = 0;
    for (int y = static_cast<int>(c[0].y); y < static_cast<int>(c[2].y); ++y)
        for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x, ++total) {
            const render::Pixel p = frame.AtScreen(x, y);
            // The test is on differences between channels, so shading does not defeat it. Full
            // colour is 92, 107, 192, with blue ahead by 100 and 85; at half brightness the leads
            // are still about 50 and 42. A pale grey such as 230, 230, 240 leads by 10 and is not
            // counted.
            indigo += (p.b > p.r + 40 && p.b > p.g + 30) ? 1 : 0;  // the beanie's #5C6BC0, lit or shaded
        }
    // Guards the division below and catches a preview rect that covers no pixels.
    ASSERT_GT(total, 0);
    EXPECT_GT(static_cast<float>(indigo) / static_cast<float>(total), 0.03f) << "the beanie is drawn in the panel";
    EXPECT_EQ(panel->previewText->GetText(), "") << "no stand-in label over the preview";
    popup->OnTriggerNextReward();
    Frames(20);
    EXPECT_FALSE(preview->IsVisible()) << "the preview hides with its panel";
}

}  // namespace
