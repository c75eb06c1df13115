/*
 * Checks a quest section on its own, without a popup or a backend. Progress arrives as bus events,
 * as it would from a match, and the section stores it by quest id. OnClaimQuest then decides from
 * that stored progress, the quest's mode and the presence of a match whether a claim event goes
 * out. No user is signed in here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "match/GamePlayerEvents.h"
#include "meta/QuestSection.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/meta/MetaTestKit.h"

using metatest::Recorder;

namespace {

// The quest starts without a progress record, which stands for a quest nobody has worked on yet.
ApiQuest Quest(int32_t id, const char* mode, int32_t required) {
    ApiQuest q;
    q.id = id;
    q.mode = mode;
    q.required = required;
    return q;
}

struct Section {
    engine::Engine e;
    QuestSection* section = nullptr;
    Section() {
        e.Build([&] {
            auto* g = e.CreateObject("Section<dailyQuests>");
            g->AddComponent<ui::RectTransform>();
            g->AddComponent<ui::CanvasGroup>();
            section = g->AddComponent<QuestSection>();
        });
        e.Step(0.02f);
        // Two fishing quests, which are claimed through the match, and one of mode "Any", which is
        // not.
        section->SetQuests({Quest(11, "Fishing", 5), Quest(12, "Fishing", 3), Quest(13, "Any", 1)});
    }
    // Triggers the event on the shared bus instead of calling the section, so the section's own
    // subscription is tested too.
    void Progress(int32_t id, int32_t value, int32_t required, bool completed, bool claimed) {
        LocalPlayerQuestUpdatedEvent u;
        u.questId = id;
        u.value = value;
        u.required = required;
        u.isCompleted = completed;
        u.hasClaimed = claimed;
        EventManager::Instance()->Trigger(u);
    }
};

TEST(QuestSection, KeepsTheMatchServersProgressPerQuest) {
    Section s;
    // The event claims 99 are required while the quest itself says 3; only the value and the flags
    // may be taken over.
    s.Progress(12, 2, 99, false, false);
    s.Progress(99, 1, 1, true, false);  // not in this section: ignored
    const ApiQuest* q = s.section->FindQuest(12);
    ASSERT_TRUE(q && q->personal);
    EXPECT_EQ(q->personal->quest_id, 12);
    EXPECT_EQ(q->personal->value, 2);
    EXPECT_FALSE(q->personal->is_completed);
    EXPECT_EQ(q->required, 3) << "the requirement stays the quest's own";
    EXPECT_FALSE(s.section->FindQuest(11)->personal);

    // The pointer q from above is still used after this update, so the section must change the
    // quest in place.
    s.Progress(12, 3, 3, true, true);
    EXPECT_TRUE(q->personal->is_completed);
    EXPECT_TRUE(q->personal->has_claimed);
    EXPECT_EQ(s.section->questsClaimed, std::vector<int32_t>{12});
    EXPECT_TRUE(s.section->IsDirty(QuestSectionFlags::Data));
}

TEST(QuestSection, ClaimsACompletedUnclaimedQuestOnceThroughTheMatch) {
    Section s;
    Recorder<GamePlayerClaimQuestRewardsEvent> claims;
    // Copied before any progress arrives, so this row never shows the quest as completed.
    ApiQuest row = *s.section->FindQuest(11);

    EXPECT_FALSE(s.section->OnClaimQuest(row)) << "no progress yet";
    s.Progress(11, 4, 5, false, false);
    EXPECT_FALSE(s.section->OnClaimQuest(row)) << "not completed";
    s.Progress(11, 5, 5, true, false);
    EXPECT_FALSE(s.section->OnClaimQuest(row)) << "no match up";
    EXPECT_TRUE(claims.seen.empty());

    // The runner is created in the section's own engine and started. This is the only thing that
    // changes between the refused claim above and the accepted one below.
    metatest::Match match(s.e);
    EXPECT_TRUE(s.section->OnClaimQuest(row));  // the row's copy is stale; the section's counts
    ASSERT_EQ(claims.seen.size(), 1u);
    EXPECT_EQ(claims.seen[0].questId, 11);

    s.Progress(11, 5, 5, true, true);
    EXPECT_FALSE(s.section->OnClaimQuest(row)) << "already claimed";
    EXPECT_EQ(claims.seen.size(), 1u);
}

TEST(QuestSection, AnyModeQuestsAreNotClaimedThroughTheMatchAndGuestsClaimNothing) {
    Section s;
    metatest::Match match(s.e);
    Recorder<GamePlayerClaimQuestRewardsEvent> claims;
    // The quest is completed and a match is running, so the mode alone keeps the claim off the
    // bus.
    s.Progress(13, 1, 1, true, false);
    EXPECT_FALSE(s.section->OnClaimQuest(*s.section->FindQuest(13)));  // a guest: no backend claim
    EXPECT_TRUE(claims.seen.empty());
}

TEST(QuestSection, HidesWithoutQuests) {
    Section s;
    s.section->Show(true);
    s.e.StepFrames(3);
    // Seen visible first, so that the check after the empty list shows a real change.
    EXPECT_TRUE(s.section->IsVisible());
    s.section->SetQuests({});
    s.e.StepFrames(3);
    EXPECT_FALSE(s.section->IsVisible());
}

}  // namespace
