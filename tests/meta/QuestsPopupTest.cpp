#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/localization/LocalizationService.h"
#include "match/GamePlayerEvents.h"
#include "meta/QuestsPopup.h"
#include "meta/QuestRewardEntry.h"
#include "core/assets/AssetManager.h"
#include "platform/render/Sprite.h"
#include "online/LiveServiceEvents.h"
#include "platform/ui/RectTransform.h"
#include "tests/meta/MetaShopBed.h"
#include "tests/meta/MetaTestKit.h"

namespace {

using metatest::MetaShopBed;
using metatest::Recorder;

// Each quest carries a single reward of 150 coins, which the reward text and the credit checks
// below count on.
ApiQuest Quest(int32_t id, const char* name, const char* mode, int32_t required, const char* ends) {
    ApiQuest q;
    q.id = id;
    q.name = name;
    q.mode = mode;
    q.required = required;
    q.ends = ApiDate{ends, "3", "UTC"};
    ApiUserReward r;
    r.type = "coins";
    r.quantity = 150;
    q.rewards = {r};
    return q;
}

class QuestsPopupTest : public MetaShopBed {
protected:
    // Goes through the bus and the popup manager, as the game does, then waits half a second for
    // the popup to appear. Returns null when the manager holds no such popup, so callers check the
    // result first.
    QuestsPopup* Open(std::vector<ApiQuest> quests) {
        PopupQuestsEvent e;
        e.popupType = PopupType::FishingQuests;
        // The key names the section; Row() and the tests look it up by the same word.
        e.sectionKeyToData = {{"dailyQuests", QuestSectionData{"Daily quests", "Ends in", std::move(quests)}}};
        EventManager::Instance()->Trigger(e);
        Frames(30);
        return Popup<QuestsPopup>(PopupType::FishingQuests);
    }
    // Null when the section is missing or has too few entries. A hidden spare row still counts as
    // an entry and is returned.
    QuestEntry* Row(QuestsPopup* p, size_t i) {
        QuestSection* s = p->Section("dailyQuests");
        return s && i < s->Entries().size() ? s->Entries()[i].Get() : nullptr;
    }
    // A missing row or label gives an empty text, so a comparison fails with a message instead of
    // crashing the test program.
    std::string Progress(QuestEntry* row) {
        return row && row->questProgressText ? row->questProgressText->GetText() : "";
    }
    void Update(int32_t id, int32_t value, bool completed, bool claimed) {
        LocalPlayerQuestUpdatedEvent u;
        u.questId = id;
        u.value = value;
        // Fixed to the requirement of quest 5, the only quest the tests update this way.
        u.required = 10;
        u.isCompleted = completed;
        u.hasClaimed = claimed;
        EventManager::Instance()->Trigger(u);
        Frames(5);
    }
};

TEST_F(QuestsPopupTest, AGuestSeesOnlyTheNotLoggedInNotice) {
    auto* popup = Open({Quest(5, "Catch ten fish", "Fishing", 10, "2030-01-01 00:00:00")});
    ASSERT_TRUE(popup && popup->notloggedIn && popup->sectionsParent);
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_TRUE(popup->notloggedIn->ActiveSelf());
    EXPECT_FALSE(popup->sectionsParent->GetGameObject().ActiveSelf());
    // The quests were part of the event, yet no section is built from them while nobody is signed
    // in.
    EXPECT_EQ(popup->Section("dailyQuests"), nullptr);
}

TEST_F(QuestsPopupTest, RowsFollowTheMatchServersProgress) {
    SignIn();
    // The two quests end a year apart, so the timer check below can tell whose end the section
    // took.
    auto* popup = Open({Quest(5, "Catch ten fish", "Fishing", 10, "2030-01-01 00:00:00"),
                        Quest(6, "Sell a fish", "Fishing", 1, "2031-01-01 00:00:00")});
    ASSERT_TRUE(popup);
    QuestSection* section = popup->Section("dailyQuests");
    ASSERT_TRUE(section && section->IsVisible());
    EXPECT_EQ(section->GetGameObject().Name(), "Section<dailyQuests>");
    EXPECT_EQ(section->headerText->GetText(), "Daily quests");
    ASSERT_TRUE(section->sectionTimerController && section->sectionTimerController->ExpiresAt());
    EXPECT_EQ(*section->sectionTimerController->ExpiresAt(), Formatter::ISOToDateTime("2030-01-01 00:00:00"))
        << "the first quest's end counts for the section";
    EXPECT_EQ(Progress(Row(popup, 0)), "0/10");
    EXPECT_EQ(Row(popup, 0)->descriptionText->GetText(), "Catch ten fish");
    // The reward shows the packaged picture of its kind.
    ASSERT_FALSE(Row(popup, 0)->rewardEntries.empty());
    QuestRewardEntry* reward = Row(popup, 0)->rewardEntries[0].Get();
    ASSERT_TRUE(reward && reward->rewardImage && reward->rewardImage->sprite) << "the coins are a plain block";
    EXPECT_EQ(reward->rewardImage->sprite,
              AssetManager::Instance()->GetAsset<render::Sprite>("Textures/RewardIcons/coins"));
    EXPECT_EQ(reward->rewardText->GetText(), "+150");

    // One progress report and what the row must show after it: the text, the claim offer, the
    // claimed mark and the slider. The slider is hidden only while a claim is on offer.
    struct Case {
        int value;
        bool completed;
        bool claimed;
        std::string text;
        bool canClaim;
        bool claimedMark;
        bool slider;
    };
    const Case cases[] = {
        {7, false, false, "7/10", false, false, true},
        {10, true, false, TranslateOrKey("completed"), true, false, false},
        {10, true, true, TranslateOrKey("claimed"), false, true, true},
    };
    // The order matters: every report builds on the row the last one left, going from 7 of 10 to
    // completed and then to claimed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Update(5, c.value, c.completed, c.claimed);
        // Fetched again after the update, so the checks do not depend on the section keeping the
        // same row object.
        QuestEntry* row = Row(popup, 0);
        EXPECT_EQ(Progress(row), c.text);
        EXPECT_EQ(row->canClaimGameObject->ActiveSelf(), c.canClaim);
        EXPECT_EQ(row->claimedGameObject->ActiveSelf(), c.claimedMark);
        EXPECT_EQ(row->questProgressSlider->GetGameObject().ActiveSelf(), c.slider);
        if (c.canClaim) metatest::Screenshot("quests_popup");
    }
    EXPECT_TRUE(Row(popup, 0)->onClaimedVFX->ActiveSelf()) << "the claim reported by the server plays its effect";

    // The row is reused for a quest without progress.
    Open({Quest(8, "Catch a boot", "Fishing", 4, "2030-01-01 00:00:00")});
    // Before this the row showed a claimed quest; its old text and marks must not carry over to
    // the new one.
    EXPECT_EQ(Progress(Row(popup, 0)), "0/4");
    EXPECT_FALSE(Row(popup, 0)->canClaimGameObject->ActiveSelf());
    // The list went from two quests to one. The second row stays among the entries and is only
    // hidden.
    EXPECT_FALSE(Row(popup, 1)->IsVisible());
}

// A section stands as tall as its rows; the one under it follows when it shrinks or grows.
TEST_F(QuestsPopupTest, SectionsStayAsTallAsTheirRowsWhenRowsComeAndGo) {
    SignIn();
    const auto quest = [](int32_t id) { return Quest(id, "Catch a fish", "Fishing", 4, "2030-01-01 00:00:00"); };
    QuestsPopup* popup = nullptr;
    // Opens the popup with the given number of daily rows and always one weekly row. With
    // closeFirst the popup is hidden and left to fade before the event; otherwise the event
    // refills it while it is open.
    const auto open = [&](size_t daily, bool closeFirst) {
        std::vector<ApiQuest> rows;
        // Ids run upwards from 10, so three rows get 10, 11 and 12 and stay clear of the weekly
        // quest's 30.
        for (size_t i = 0; i < daily; ++i) rows.push_back(quest(static_cast<int32_t>(10 + i)));
        PopupQuestsEvent e;
        e.popupType = PopupType::FishingQuests;
        e.sectionKeyToData = {{"dailyQuests", QuestSectionData{"Daily quests", "Ends in", rows}},
                              {"weeklyQuests", QuestSectionData{"Weekly quests", "Ends in", {quest(30)}}}};
        if (popup)  // rows that fade out take a few frames to leave
            for (const auto& row : popup->Section("dailyQuests")->Entries())
                if (QuestEntry* r = row.Get()) r->animationType = UIComponent::AnimationType::FadeInOut;
        if (popup && closeFirst) {
            // Hides with its transition, so the rows are refilled after a real closing and not in
            // the same frame.
            popup->Hide(false);
            Frames(30);
        }
        EventManager::Instance()->Trigger(e);
        Frames(30);
        popup = Popup<QuestsPopup>(PopupType::FishingQuests);
    };
    const auto height = [&](const char* key) {
        return popup->Section(key)->GetGameObject().GetComponent<ui::RectTransform>()->Size().y;
    };
    // The gap from the daily section's bottom to the weekly section's top.
    const auto gap = [&] {
        const auto d =
            popup->Section("dailyQuests")->GetGameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
        const auto w =
            popup->Section("weeklyQuests")->GetGameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
        // Corner 0 is a bottom corner and corner 1 a top one, and y grows upwards. The result is
        // positive while the sections are apart and negative once they overlap.
        return d[0].y - w[1].y;
    };
    open(1, false);
    ASSERT_TRUE(popup && popup->Section("dailyQuests") && popup->Section("weeklyQuests"));
    // The weekly section keeps one row throughout, so its height serves as the measure for a daily
    // section with one row.
    const float oneRow = height("weeklyQuests");
    EXPECT_FLOAT_EQ(height("dailyQuests"), oneRow);
    // Taken from the first layout; every later layout must bring back this same gap.
    const float spacing = gap();
    EXPECT_GT(spacing, 0.0f);

    struct Step {
        size_t rows;
        bool closeFirst;
        const char* what;
    };
    // Each step starts from the layout the last one left, so the daily rows go 1, 3, 1, 2, 1. That
    // covers growing and shrinking, both while open and across a closing.
    for (const Step& step : {Step{3, false, "grows while open"}, Step{1, false, "shrinks while open"},
                             Step{2, true, "grows when opened again"}, Step{1, true, "shrinks when opened again"}}) {
        SCOPED_TRACE(step.what);
        open(step.rows, step.closeFirst);
        if (step.rows == 1)
            EXPECT_FLOAT_EQ(height("dailyQuests"), oneRow);
        else
            EXPECT_GT(height("dailyQuests"), oneRow);
        // Half a unit of tolerance allows for rounding in the world positions.
        EXPECT_NEAR(gap(), spacing, 0.5f) << "the weekly section does not follow the daily one";
    }
}

TEST_F(QuestsPopupTest, AQuestOfModeAnyIsClaimedThroughTheBackendOnce) {
    SignIn();
    ApiQuest quest = Quest(1, "Play three matches", "Any", 3, "2030-01-01 00:00:00");
    // The quest comes with its progress already completed and unclaimed, so the row can be claimed
    // without a match reporting anything.
    quest.personal = ApiUserQuest{1, 42, 1, 3, true, false};
    auto* popup = Open({quest});
    ASSERT_TRUE(popup && Row(popup, 0));
    Recorder<ShowRewardsEvent> shown;
    // Read before the claim, so that the checks compare with the balance from before any credit.
    const int32_t coins = UserService::Instance()->GetUser()->coins;
    // The same call is made later from a stale row. For mode "Any" the claim goes to the backend,
    // and the rewards event appears only once the answer is in.
    Row(popup, 0)->OnTriggerClaim();
    ASSERT_TRUE(Pump([&] { return !shown.seen.empty(); }));
    ASSERT_EQ(shown.seen[0].rewardsToShow.size(), 1u);
    EXPECT_EQ(shown.seen[0].rewardsToShow[0].quantity, 150);
    EXPECT_EQ(UserService::Instance()->GetUser()->coins, coins + 150);

    // The refreshed list marks it claimed; the section takes it for its "Any" quest.
    LiveServiceQuestsUpdatedEvent refreshed;
    // Changes the test's own copy, which then goes out as the refreshed list; the open row learns
    // of it only through the event.
    quest.personal->has_claimed = true;
    refreshed.quests = std::vector<ApiQuest>{quest};
    EventManager::Instance()->Trigger(refreshed);
    Frames(5);
    EXPECT_EQ(Progress(Row(popup, 0)), TranslateOrKey("claimed"));

    // A second claim from a stale row is refused by the backend: no second credit.
    quest.personal->has_claimed = false;
    // Opening again with the old data makes the row offer the claim once more, so it is up to the
    // backend to turn it down.
    Open({quest});
    Row(popup, 0)->OnTriggerClaim();
    // A refused claim triggers no rewards event to wait for, so the requests must have ended
    // before the counts below mean anything.
    ASSERT_TRUE(Settle());
    Frames(5);
    EXPECT_EQ(shown.seen.size(), 1u);
    EXPECT_EQ(UserService::Instance()->GetUser()->coins, coins + 150);
}

}  // namespace
