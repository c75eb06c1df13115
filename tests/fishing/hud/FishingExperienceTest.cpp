/*
 * Follows fishing experience from an update event to the HUD bar, the gain popup and the unlock
 * messages. The helper writes level and experience to the local player and raises the matching
 * event, after which the tests step through the animation by time. Early updates and falls are
 * shown at once, while later gains wait, fill the bar and may cross a level. The expected values
 * rest on these delays, so a changed duration in the HUD shifts the checkpoints.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/localization/LocalizationService.h"
#include "fishing/HUDFishingData.h"
#include "fishing/PopupExpFillbar.h"
#include "fishing/PopupExpFillbarService.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudScreens.h"
#include "ui/PopupMessage.h"

namespace {

using hudtest::GameScreen;

struct Angler {
    GameScreen s{{}, true};
    GamePlayer* local = nullptr;
    HUDFishingData* hud = nullptr;

    // The ASSERT macros cannot be used in a constructor, so a HUD that is not found just leaves
    // hud null.
    Angler() {
        s.Configure(GameMode::Fishing);
        local = s.match->AddPlayer(1, "Angler", true);
        s.Runner().localPlayer = local;
        s.State(GameState::InGame);
        s.Frames(2);
        hud = s.Find<HUDFishingData>();
    }
    // Sets the same values on the player and in the event, so that whichever of the two is read,
    // the answer agrees. The credits are a fixed 75, which the label check expects.
    void Fishing(int level, int experience) {
        local->fishing.fishingLevel = level;
        local->fishing.fishingExperience = experience;
        LocalPlayerFishingUpdatedEvent e;
        e.fishingLevel = level;
        e.fishingExperience = experience;
        e.fishingCredits = 75;
        RaiseEvent(e);
    }
    // Adding a half rounds to the nearest frame, so a product just under a whole number loses
    // none: 2.4 s is 144 frames.
    void Seconds(float seconds) { s.Frames(int(seconds * 60 + 0.5f)); }
    PopupExpFillbar* Popup() { return PopupExpFillbarService::Instance()->CurrentExpBar(); }
    std::string Label(const char* name) {
        return hud->GetTransform().FindBreadthFirst(name)->GetGameObject().GetComponent<ui::Text>()->GetText();
    }
    // Counts messages by their translated text, so the key must be the one the HUD uses.
    int Dialogs(const char* key) {
        const std::string text = LocalizationService::Instance()->Translate(key);
        int n = 0;
        for (PopupMessage* m : s.e.FindObjectsOfType<PopupMessage>(true))
            if (m->message == text) ++n;
        return n;
    }
};

TEST(FishingExperience, AGainWithinALevelFillsTheBarAfterTheWaitAndShowsThePopupWithoutBanner) {
    Angler a;
    ASSERT_NE(a.hud, nullptr);
    a.Fishing(2, 20);  // within the first 5 s: set at once
    // Level 2 starts at 11 experience and is 24 wide, so 20 fills 9/24 and 30 fills 19/24.
    EXPECT_NEAR(a.hud->ShownFill(), 9.0f / 24, 1e-3f);
    EXPECT_EQ(a.Label("CreditsLabel"), "75");
    // Leaves the first 5 s behind, so the next gain is animated instead of set at once.
    a.Seconds(5.5f);
    a.Fishing(2, 30);
    a.Seconds(2.4f);
    EXPECT_EQ(a.Popup(), nullptr) << "2.5 s before the gain is shown";
    EXPECT_NEAR(a.hud->ShownFill(), 9.0f / 24, 1e-3f);
    // Now 2.6 s after the gain, just past the 2.5 s wait.
    a.Seconds(0.2f);
    PopupExpFillbar* popup = a.Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gainedXPText->GetText(), "+ 10 XP");
    EXPECT_EQ(popup->levelBannerGroup->alpha, 0.0f) << "no banner without a level rise";
    EXPECT_FALSE(popup->sliderBackground->ActiveSelf());
    EXPECT_TRUE(popup->sliderLevelBackground->ActiveSelf());
    EXPECT_EQ(popup->sliderLevelText->GetText(), "Lv 2");
    // Without the banner the slider sits 86 units away from its initial height.
    EXPECT_NEAR(popup->sliderRect->AnchoredPosition().y, popup->sliderInitPosition.y + 86, 1e-3f);
    a.Seconds(1.0f);
    std::string error;
    EXPECT_TRUE(a.s.Shot("fishing_experience_popup.png", &error)) << error;
    a.Seconds(1.1f);
    // 4.7 s have passed since the gain. The wait of 2.5 s, the pause of 0.5 s and the fill of 1.5
    // s end at 4.5 s.
    EXPECT_NEAR(a.hud->ShownFill(), 19.0f / 24, 1e-3f) << "0.5 s wait and 1.5 s fill";
    EXPECT_EQ(a.Label("LevelLabel"), "Lv 2");
}

TEST(FishingExperience, ALevelRiseCrossesTheBarShowsTheBannerAndThenTheUnlocks) {
    Angler a;
    a.Fishing(2, 30);
    a.Seconds(5.5f);
    // Level 3 begins at 35, so going from 30 to 40 fills the rest of level 2 and then starts a new
    // bar.
    a.Fishing(3, 40);
    a.Seconds(2.6f);
    PopupExpFillbar* popup = a.Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->levelBannerGroup->alpha, 1.0f);
    EXPECT_TRUE(popup->sliderBackground->ActiveSelf());
    EXPECT_FALSE(popup->sliderLevelBackground->ActiveSelf());
    EXPECT_EQ(a.Label("LevelLabel"), "Lv 2") << "still filling the old level";
    // At 3.9 s the fill, which began at about 3.0 s, is under way and past the level boundary.
    a.Seconds(1.3f);
    EXPECT_EQ(a.Label("LevelLabel"), "Lv 3") << "the bar crossed into level 3";
    EXPECT_TRUE(popup->levelUpParticles[0]->ActiveSelf());
    std::string error;
    EXPECT_TRUE(a.s.Shot("fishing_experience_level_up.png", &error)) << error;
    a.Seconds(2.0f);
    // Level 3 is 45 wide, and 40 is 5 above its start of 35.
    EXPECT_NEAR(a.hud->ShownFill(), 5.0f / 45, 1e-3f);
    // The popup finishes, then one message per rod and basket of level 3, 7.5 s apart.
    a.Seconds(3.0f);
    EXPECT_EQ(a.Popup(), nullptr) << "the hidden popup is gone";
    EXPECT_EQ(a.Dialogs("fishing_rod_unlocked_message"), 1);
    EXPECT_EQ(a.Dialogs("fishing_basket_unlocked_message"), 0);
    // Just over the 7.5 s gap, so the second message has had time to follow the first.
    a.Seconds(7.6f);
    EXPECT_EQ(a.Dialogs("fishing_basket_unlocked_message"), 1);
}

TEST(FishingExperience, UnlockMessagesByLevel) {
    GameScreen s{{}, true};
    auto* loc = LocalizationService::Instance();
    struct Case {
        int level;
        std::vector<std::pair<std::string, std::string>> want;
    };
    const Case cases[] = {
        {1, {}},
        {2, {{loc->Translate("fishing_level_two_message"), "Textures/Fishing/Rod/TapWoodenRod"}}},
        {3,
         {{loc->Translate("fishing_rod_unlocked_message"), "Textures/Fishing/Rod/RodCarbon"},
          {loc->Translate("fishing_basket_unlocked_message"), "Textures/Fishing/Backpack/FishingBucketM"}}},
        {5, {}},
    };
    for (const Case& c : cases) {
        auto got = HUDFishingData::GetUnlockMessages(c.level);
        // Fatal, because the loop below indexes the wanted list by the size of the returned one.
        ASSERT_EQ(got.size(), c.want.size()) << c.level;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.want[i]) << c.level << " " << i;
    }
}

TEST(FishingExperience, GainsCloseTogetherMakeOneAnimationWithTheLastGain) {
    Angler a;
    a.Fishing(2, 20);
    a.Seconds(5.5f);
    a.Fishing(2, 24);
    a.Seconds(1.0f);
    a.Fishing(2, 30);
    a.Seconds(2.0f);
    // 3.0 s after the first gain its popup would have been due at 2.5 s. The second gain restarted
    // the wait and is due at 3.5 s.
    EXPECT_EQ(a.Popup(), nullptr) << "the first gain was cancelled";
    a.Seconds(0.6f);
    ASSERT_NE(a.Popup(), nullptr);
    // The amount is counted from the last update, 30 less 24, not from the 20 the bar still shows.
    EXPECT_EQ(a.Popup()->gainedXPText->GetText(), "+ 6 XP");
    a.Seconds(2.1f);
    EXPECT_NEAR(a.hud->ShownFill(), 19.0f / 24, 1e-3f);

    // A fall sets the bar at once, and credits alone change only the credits.
    a.Fishing(2, 12);
    EXPECT_NEAR(a.hud->ShownFill(), 1.0f / 24, 1e-4f) << "a fall is not animated";
    // The high value comes first so that 1108 counts as a fall and is shown at once. Its true
    // share of the level is below 0.03, which is the least the bar shows here.
    a.Fishing(10, 2000);
    a.Fishing(10, 1108);
    EXPECT_NEAR(a.hud->ShownFill(), 0.03f, 1e-4f) << "one point into level 10 still shows a sliver";
}

}  // namespace
