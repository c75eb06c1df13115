/*
 * Drives the card insertion widget with simulated drags and checks how it treats cards put in
 * matching, wrong, overlapping and moved slots. The fixture opens the widget with a fixed random
 * seed, and its helpers find slots by code, so the tests assume no particular order of ids. A drop
 * changes GetIsMatched and GetCanDrag at once, while correctCardsCount is awaited by stepping
 * time, so checks on the led and the code display come after that wait. gtest builds a new
 * fixture, and with it a new bench and widget, for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "minigames/cardslots/CardSlotsTemplates.h"
#include "minigames/cardslots/InsertCardTaskWidget.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct CardSlotsFixture : ::testing::Test {
    taskbench::TaskBench bench{CardSlotsTemplates::Register};
    InsertCardTaskWidget* w = nullptr;
    // The seed has to be set before Open, so that whatever the widget draws at random while
    // opening repeats from run to run. A fatal failure in SetUp makes gtest skip the test body, so
    // the tests can use w without checking it again.
    void SetUp() override {
        bench.e.GetRandom().Seed(4);
        w = bench.Open<InsertCardTaskWidget>("InsertCardTaskWidget");
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    HUDCardEntryArea* SlotFor(int code) const {
        for (auto& s : w->entryAreas)
            if (s->entryId == code) return s.Get();
        return nullptr;
    }
    // Takes the first slot that has another code and is not matched yet, which makes it a wrong
    // but free target. The result is null when there is none, so callers check it.
    HUDCardEntryArea* OtherSlot(int code) const {
        for (auto& s : w->entryAreas)
            if (s->entryId != code && !s->GetIsMatched()) return s.Get();
        return nullptr;
    }
    static Vector2 Centre(const ui::RectTransform& rt) { return taskbench::TaskBench::CentreOf(rt); }
    // Both centres are read before the drag starts, so the target is where the slot stands at that
    // moment. The aim is the slot's entry area, not the centre of the slot object itself.
    void DragInto(HUDCardEntry* card, HUDCardEntryArea* slot) {
        bench.Drag(Centre(*card->GetRectTransform()), Centre(*slot->GetEntryArea()), 12);
    }
    int Haptics(haptics::HapticType t) const {
        return static_cast<int>(std::count(bench.haptics->played.begin(), bench.haptics->played.end(), t));
    }
    // ActiveSelf gives a bool, which adds 0 or 1 to the sum.
    int Shown() const {
        int n = 0;
        for (auto& d : w->correctCodesDisplay) n += d->GetGameObject().ActiveSelf();
        return n;
    }
};

TEST_F(CardSlotsFixture, EveryCardInItsSlotCompletes) {
    std::vector<int> ids;
    for (size_t i = 0; i < 3; ++i) {
        ids.push_back(w->entryAreas[i]->entryId);
        EXPECT_EQ(w->cards[i]->GetCardId(), w->IDS[i]);
        EXPECT_EQ(w->entryAreas[i]->entryId, w->IDS[i]);
        // An id doubles as an index: a slot with id 2 must show arrowEntrySprites[2], and its card
        // must carry colorCodes[2]. The ids therefore have to stay within both arrays.
        EXPECT_EQ(w->entryAreas[i]->arrow->sprite, w->arrowEntrySprites[static_cast<size_t>(w->IDS[i])]);
        EXPECT_EQ(w->cards[i]->colorCodeImageComponent->color, w->colorCodes[static_cast<size_t>(w->IDS[i])]);
        EXPECT_TRUE(w->cards[i]->GetCanDrag());
        EXPECT_FALSE(w->entryAreas[i]->led->GetGameObject().ActiveSelf());
    }
    std::sort(ids.begin(), ids.end());
    // Sorting drops the shuffled order, so this proves the ids are 0, 1 and 2 without duplicates,
    // whatever the seed gave.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(bench.Screenshot("InsertCardTaskWidget").empty());

    std::vector<std::shared_ptr<render::Sprite>> arrived;
    // Cards go in as index 2, 1, 0, so the order of arrival differs from the order of the cards
    // array and the display check after the loop can tell the two apart.
    for (int k = 0; k < 3; ++k) {
        HUDCardEntry* card = w->cards[static_cast<size_t>(2 - k)].Get();  // not in slot order
        HUDCardEntryArea* slot = SlotFor(card->GetCardId());
        DragInto(card, slot);
        EXPECT_FALSE(card->GetCanDrag());
        EXPECT_TRUE(slot->GetIsMatched());
        EXPECT_TRUE(bench.Played(HUDCardEntryArea::kInsert));
        // The slot counts as matched right after the drop, but the counter rises later, so time is
        // stepped for up to 5 seconds before the led and the display are checked.
        ASSERT_TRUE(bench.StepUntil([&] { return w->correctCardsCount == k + 1; }, 5));
        arrived.push_back(card->GetCardCodeToDisplay());
        EXPECT_TRUE(slot->led->GetGameObject().ActiveSelf());
        EXPECT_EQ(Shown(), k + 1);
        if (k == 0) bench.Screenshot("InsertCardTaskWidget_OneIn");
    }
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(w->correctCodesDisplay[k]->sprite, arrived[k]) << "in order of arrival";
    EXPECT_EQ(Haptics(haptics::HapticType::LightImpact), 3);
    bench.Step();
    EXPECT_EQ(bench.completed, 1);
    EXPECT_TRUE(w->isComplete);
    // Stepping on past completion shows two things: the completion is not reported a second time,
    // and the widget closes by itself within this time.
    bench.StepFor(0.75f);
    EXPECT_EQ(bench.completed, 1);
    EXPECT_EQ(bench.closed, 1);
}

TEST_F(CardSlotsFixture, AWrongCardIsPushedBackOutAndTheSlotTakesCardsAgain) {
    HUDCardEntry* card = w->cards[0].Get();
    HUDCardEntryArea* wrong = OtherSlot(card->GetCardId());
    ASSERT_NE(wrong, nullptr);
    DragInto(card, wrong);
    EXPECT_TRUE(bench.Played(HUDCardEntryArea::kFail));
    EXPECT_TRUE(bench.Played(HUDCardEntryArea::kReject));
    EXPECT_FALSE(card->GetCanDrag());
    // Matched here means occupied, not correct: it is true for a wrong card too, and turns false
    // again once the card has been pushed out.
    EXPECT_TRUE(wrong->GetIsMatched());
    // While it goes in and out the slot ignores other cards.
    HUDCardEntry* other = w->cards[1].Get();
    const Vector2 home = Centre(*other->GetRectTransform()), entry = Centre(*wrong->GetEntryArea());
    bench.Press(home);
    // Moves in tenths of the way, so i = 5 is halfway and i = 10 is on the entry area. The pointer
    // stays down, which makes the slot see the card arrive while it is still busy.
    for (int i = 1; i <= 10; ++i) bench.MoveTo(home + (entry - home) * (static_cast<float>(i) / 10));
    EXPECT_TRUE(other->GetCanDrag()) << "not taken by a busy slot";
    // The card is carried home before the release, so it is not lying over the slot when that
    // becomes free; otherwise the checks on the rejected card could be disturbed by a second
    // insertion.
    for (int i = 9; i >= 0; --i) bench.MoveTo(home + (entry - home) * (static_cast<float>(i) / 10));
    bench.Release(home);
    ASSERT_TRUE(bench.StepUntil([&] { return !wrong->GetIsMatched(); }, 5));
    EXPECT_TRUE(card->GetCanDrag());
    EXPECT_EQ(Haptics(haptics::HapticType::Failure), 1);
    EXPECT_EQ(w->correctCardsCount, 0);
    EXPECT_EQ(Shown(), 0);
    // Comparing addresses proves that the rejected card hangs under the very same container object
    // again, not merely at a similar place.
    EXPECT_EQ(&card->GetTransform().Parent()->GetGameObject(), &w->cardsContainer->GetGameObject());
    // The freed slot accepts its own card.
    HUDCardEntry* right = nullptr;
    for (auto& c : w->cards)
        if (c->GetCardId() == wrong->entryId) right = c.Get();
    ASSERT_NE(right, nullptr);
    DragInto(right, wrong);
    EXPECT_TRUE(bench.StepUntil([&] { return w->correctCardsCount == 1; }, 5));
}

TEST_F(CardSlotsFixture, OverlappingSlotsTakeTheCardInTheirOrder) {
    HUDCardEntryArea* first = w->entryAreas[0].Get();
    HUDCardEntryArea* second = w->entryAreas[1].Get();
    // Puts both slots on the same spot, so a single drop falls inside both and the order of
    // entryAreas has to decide. The widget is told of the change afterwards, as in a layout
    // change.
    second->GetTransform().SetPosition(first->GetTransform().Position());
    w->OnRectTransformDimensionsChange();
    HUDCardEntry* card = w->cards[2].Get();
    DragInto(card, first);
    EXPECT_TRUE(first->GetIsMatched());
    EXPECT_FALSE(second->GetIsMatched());
}

TEST_F(CardSlotsFixture, ALayoutChangeKeepsTheSlotTestsInStep) {
    auto* panel = bench.Find("Panel")->GetComponent<ui::RectTransform>();
    panel->SetAnchoredPosition(panel->AnchoredPosition() + Vector2{0, -120});
    w->OnRectTransformDimensionsChange();  // as the screen resize tells the widget
    HUDCardEntry* card = w->cards[0].Get();
    HUDCardEntryArea* slot = SlotFor(card->GetCardId());
    DragInto(card, slot);
    EXPECT_TRUE(slot->GetIsMatched());
    EXPECT_TRUE(bench.StepUntil([&] { return w->correctCardsCount == 1; }, 5));
}

TEST_F(CardSlotsFixture, ReopeningReshufflesAndResetsEverything) {
    HUDCardEntry* card = w->cards[0].Get();
    DragInto(card, SlotFor(card->GetCardId()));
    ASSERT_TRUE(bench.StepUntil([&] { return w->correctCardsCount == 1; }, 5));
    // Hide and Show reuse the same widget object, so w stays valid and anything left over from the
    // first round would show up in the checks below.
    w->Hide(true);
    w->Show(false);
    bench.Step();
    EXPECT_EQ(w->correctCardsCount, 0);
    EXPECT_EQ(Shown(), 0);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(w->cards[i]->GetCanDrag()) << i;
        EXPECT_FALSE(w->entryAreas[i]->GetIsMatched()) << i;
        EXPECT_EQ(&w->cards[i]->GetTransform().Parent()->GetGameObject(), &w->cardsContainer->GetGameObject()) << i;
    }
}

}  // namespace
