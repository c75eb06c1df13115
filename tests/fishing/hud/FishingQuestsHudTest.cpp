/*
 * Checks the fishing quest panel on the game screen: which quests get a row, how progress is
 * drawn, when the panel folds and what a click opens. Panel puts a list straight into the HUD with
 * Set and then reports changes through Progress, which raises the same event for the local player
 * that the HUD listens to. Rows, badge and sounds are read back from the live objects, so a test
 * has to call Set before it looks at a row.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/audio/AudioManager.h"
#include "fishing/HUDFishingQuests.h"
#include "fishing/HUDQuestEntry.h"
#include "frontend/HUDNotifications.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudScreens.h"
#include "online/UserService.h"
#include "ui/PopupRequests.h"

namespace {

using hudtest::GameScreen;

// Leaves the personal record unset, which is how a quest without any progress looks; its row then
// reads "0/10" for a requirement of 10.
ApiQuest Quest(int id, const char* name, int required) {
    ApiQuest q;
    q.id = id;
    q.name = name;
    q.mode = "Fishing";
    q.required = required;
    return q;
}

struct Panel {
    GameScreen s;
    HUDFishingQuests* hud = nullptr;
    Panel() {
        s.Configure(GameMode::Fishing);
        s.Runner().localPlayer = s.match->AddPlayer(1, "Angler", true);
        s.State(GameState::InGame);
        s.Frames(2);
        hud = s.Find<HUDFishingQuests>();
    }
    // Assigning the list does not redraw the panel, so Render is called by hand before the frames
    // run.
    void Set(std::vector<ApiQuest> quests) {
        hud->fishingQuests = std::move(quests);
        hud->Render();
        s.Frames(20);
    }
    // Keeps the order of the rows and skips hidden ones, so the result shows both the choice of
    // quests and their placing.
    std::vector<int> ShownIds() {
        std::vector<int> ids;
        for (auto& r : hud->hUDQuestEntries)
            if (r->IsVisible()) ids.push_back(r->GetQuestId());
        return ids;
    }
    // Returns the notification sounds started by the update.
    int Progress(int id, int value, bool completed, bool claimed = false) {
        const int before = Sounds();
        LocalPlayerQuestUpdatedEvent e;
        e.questId = id;
        e.value = value;
        e.required = 10;
        e.isCompleted = completed;
        e.hasClaimed = claimed;
        RaiseEvent(e);
        // Taken before any frame runs, so the difference holds only what the event's handlers
        // started at once.
        const int started = Sounds() - before;
        s.Frames(20);
        return started;
    }
    // Returns 0 for a missing or hidden badge, so callers need no separate visibility check.
    int Badge() {
        auto* badge = hud->questButtonNotifications.Get();
        return badge && badge->container && badge->container->ActiveSelf()
                   ? std::stoi(badge->notificationsNumber->GetText())
                   : 0;
    }
    int Sounds() {
        int n = 0;
        for (const auto& x : AudioManager::Instance()->runningSources)
            if (x.name == HUDFishingQuests::QUEST_NOTIFICATION_SFX) ++n;
        return n;
    }
};

TEST(FishingQuestsHud, FourUnclaimedQuestsInListOrderAndAClaimMovesTheNextUp) {
    Panel p;
    ASSERT_NE(p.hud, nullptr);
    std::vector<ApiQuest> six;
    for (int i = 1; i <= 6; ++i) six.push_back(Quest(i, ("Catch " + std::to_string(i)).c_str(), 10));
    p.Set(six);
    EXPECT_EQ(p.ShownIds(), (std::vector<int>{1, 2, 3, 4}));
    // Claiming quest 2 frees its place: 3 and 4 move up and quest 5, which had no row, takes the
    // fourth.
    p.Progress(2, 10, true, true);
    EXPECT_EQ(p.ShownIds(), (std::vector<int>{1, 3, 4, 5}));
    std::string error;
    EXPECT_TRUE(p.s.Shot("fishing_quests_hud.png", &error)) << error;
}

TEST(FishingQuestsHud, ProgressTextBarAndCompletion) {
    Panel p;
    p.Set({Quest(1, "Catch ten fish", 10)});
    HUDQuestEntry* row = p.hud->hUDQuestEntries[0].Get();
    struct Step {
        int value;
        bool completed;
        const char* text;
        bool textShown;
    };
    EXPECT_EQ(row->questProgressText->GetText(), "0/10") << "no personal record yet";
    // The value 12 is capped to "10/10", yet the row is not complete, because completion follows
    // the event's flag and not the count. Once the flag is set, the text gives way to the
    // completed marks.
    const Step steps[] = {{4, false, "4/10", true}, {12, false, "10/10", true}, {10, true, "10/10", false}};
    for (const Step& st : steps) {
        p.Progress(1, st.value, st.completed);
        EXPECT_EQ(row->questProgressText->GetText(), st.text) << st.value;
        EXPECT_EQ(row->questProgressText->GetGameObject().ActiveSelf(), st.textShown) << st.value;
        EXPECT_EQ(row->isCompletedGameObject->ActiveSelf(), st.completed) << st.value;
        EXPECT_EQ(row->completedBackground->ActiveSelf(), st.completed) << st.value;
    }
    // The quest came without a personal record, so the progress events must have made one, and it
    // has to carry the current user's id.
    EXPECT_EQ(p.hud->fishingQuests->at(0).personal->user_id, UserService::Instance()->GetUserId());
}

TEST(FishingQuestsHud, FoldingAlertsBadgeAndTheSoundOfACompletion) {
    Panel p;
    std::vector<ApiQuest> five;
    for (int i = 1; i <= 5; ++i) five.push_back(Quest(i, "Quest", 10));
    p.Set(five);
    EXPECT_TRUE(p.hud->displayQuests) << "unfolded on creation";
    // 430 frames at 60 per second are a little over 7 s, on top of the 20 that Set has already
    // run.
    p.s.Frames(7 * 60 + 10);
    EXPECT_FALSE(p.hud->displayQuests) << "folded after 7 s";

    EXPECT_EQ(p.Progress(3, 10, true), 1);
    EXPECT_TRUE(p.hud->gotQuestProgressGameObject->ActiveSelf()) << "progress while folded shows the dot";
    EXPECT_EQ(p.Badge(), 1);
    EXPECT_EQ(p.Progress(3, 10, true), 0) << "a quest already completed sounds once";
    p.Progress(5, 10, true);
    EXPECT_EQ(p.Badge(), 1) << "the fifth quest has no row, so it is not counted";

    p.hud->OnDisplayQuests();
    EXPECT_TRUE(p.hud->displayQuests);
    EXPECT_FALSE(p.hud->gotQuestProgressGameObject->ActiveSelf()) << "unfolding clears the dot";
    p.Progress(1, 3, false);
    EXPECT_FALSE(p.hud->gotQuestProgressGameObject->ActiveSelf()) << "no dot while unfolded";
}

TEST(FishingQuestsHud, TouchingTheFoldEarlyKeepsItsChoice) {
    Panel p;
    p.Set({Quest(1, "Quest", 10)});
    p.s.Frames(60);
    // The panel is open at this point, about a second after its creation, so this call folds it.
    // Were the 7 s timer a plain toggle, it would open the panel again.
    p.hud->OnDisplayQuests();
    EXPECT_FALSE(p.hud->displayQuests);
    p.s.Frames(7 * 60);
    EXPECT_FALSE(p.hud->displayQuests) << "the automatic fold does nothing";
}

TEST(FishingQuestsHud, TheButtonAndEveryRowOpenTheDailyQuestsPopup) {
    Panel p;
    p.Set({Quest(1, "Catch ten fish", 10), Quest(2, "Sell a fish", 1)});
    hudtest::Recorder<PopupQuestsEvent> opened;
    p.hud->OnOpenQuestsPopup();
    // The second row is clicked, yet the request must carry the whole list, just as the button's
    // does.
    p.hud->hUDQuestEntries[1]->OnQuestEntryClicked();
    ASSERT_EQ(opened.seen.size(), 2u);
    for (const PopupQuestsEvent& e : opened.seen) {
        EXPECT_EQ(e.popupType, PopupType::FishingQuests);
        ASSERT_EQ(e.sectionKeyToData.size(), 1u);
        EXPECT_EQ(e.sectionKeyToData[0].first, "dailyQuests");
        ASSERT_EQ(e.sectionKeyToData[0].second.quests.size(), 2u);
        EXPECT_EQ(e.sectionKeyToData[0].second.quests[1].id, 2);
    }
}

}  // namespace
