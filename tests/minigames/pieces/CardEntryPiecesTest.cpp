/*
 * Checks a card slot together with two cards: the hit zone, the accepted insertion, the rejected
 * one and interrupted movements. SetUp prepares both sides, after which a test gives the slot an
 * id and inserts a card whose id either equals it or not. The slot moves the card over time and
 * reports the outcome through callbacks, so the tests step the clock to just before and just after
 * each expected moment. GetIsMatched doubles as a busy flag, being true while a wrong card is
 * still on its way out.
 */
#include <gtest/gtest.h>

#include "minigames/pieces/HUDCardEntry.h"
#include "minigames/pieces/HUDCardEntryArea.h"
#include "tests/minigames/PieceBench.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// One slot (arrow, LED, entry) and two cards, with real pointer input.
struct CardEntryPieces : ::testing::Test {
    HUDCardEntryArea* slot = nullptr;
    HUDCardEntry* cards[2] = {};
    std::unique_ptr<piecebench::PieceBench> bench;
    void SetUp() override {
        // Only the objects are built in this callback. Initialising the slot and catching corners
        // follow once the bench exists, and they must run before a test uses the entry zone or
        // drags a card.
        bench = std::make_unique<piecebench::PieceBench>([this](ui::RectTransform& panel) {
            using namespace layout;
            auto& s = FilledRect(panel, "Slot", {250, 100}, {220, 200}, {0.2f, 0.2f, 0.25f, 1});
            auto& st = s.GetGameObject().GetTransform();
            FilledRect(st, "Arrow", {0, 70}, {40, 40}, engine::Color::White());
            FilledRect(st, "Led", {60, 70}, {24, 24}, {0.3f, 1, 0.4f, 1});
            Centred(st, "EntryArea", {0, -20}, {160, 40});
            slot = s.GetGameObject().AddComponent<HUDCardEntryArea>();
            for (int i = 0; i < 2; ++i) {
                auto& c =
                    FilledRect(panel, "Card" + std::to_string(i), {-300.0f + 150.0f * static_cast<float>(i), -150},
                               {120, 80}, engine::Color::White());
                FilledRect(c.GetGameObject().GetTransform(), "ColorBar", {0, 25}, {120, 16}, engine::Color::Black());
                cards[i] = c.GetGameObject().AddComponent<HUDCardEntry>();
                cards[i]->boundsRect = engine::Ref<ui::RectTransform>(&panel);
            }
        });
        slot->Initialize();
        slot->CatchWorldCorners();
        slot->ResetEntryArea();
        for (int i = 0; i < 2; ++i) {
            cards[i]->CatchBoundsWorldCorners();
            // The ids are 0 and 1, matching the array index, so a slot with entry id 0 accepts
            // cards[0].
            cards[i]->SetCardId(i);
            cards[i]->SetCanDrag(true);
        }
    }
    // The first star goes through the unique_ptr, the second through PieceBench to the TaskBench
    // it holds.
    taskbench::TaskBench& b() const { return **bench; }
    bool LedShown() const { return slot->led.Get()->GetGameObject().ActiveSelf(); }
    // Counts over the whole history of played sounds, so a test that loops has to compare with a
    // count taken beforehand.
    int Count(const std::string& clip) const {
        int n = 0;
        for (const auto& c : b().SoundsPlayed()) n += c == clip;
        return n;
    }
};

TEST_F(CardEntryPieces, ACardIsOverTheEntryOnlyWithinItsCornersEdgesIncluded) {
    const auto& c = slot->worldCorners;
    // Corner 0 is bottom left, 1 is top left and 3 is bottom right, so three entries give all four
    // limits.
    const float left = c[0].x, right = c[3].x, bottom = c[0].y, top = c[1].y;
    struct Case {
        Vector3 at;
        bool inside;
    };
    // Points exactly on a corner count as inside, while half a unit beyond a single edge is
    // already outside.
    const Case cases[] = {
        {{(left + right) / 2, (bottom + top) / 2, 0}, true},
        {{left, bottom, 0}, true},
        {{right, top, 0}, true},
        {{left - 0.5f, bottom, 0}, false},
        {{right, top + 0.5f, 0}, false},
        {{right + 0.5f, (bottom + top) / 2, 0}, false},
        {{(left + right) / 2, bottom - 0.5f, 0}, false},
    };
    for (const Case& k : cases) {
        cards[0]->GetTransform().SetPosition(k.at);
        EXPECT_EQ(slot->IsInEntryZone(cards[0]), k.inside) << k.at.x << "," << k.at.y;
    }
    EXPECT_FALSE(slot->IsInEntryZone(nullptr));

    // A dragged card stays inside its bounds, and its stripe takes the colour.
    auto& bb = b();
    const Vector2 from = bb.CentreOf("Card1");
    // The target lies far beyond the panel, so the card has to stop at the corners of its bounds.
    bb.Drag(from, {5000, 5000}, 6);
    EXPECT_LE(cards[1]->GetTransform().Position().x, cards[1]->worldCorners[3].x);
    EXPECT_LE(cards[1]->GetTransform().Position().y, cards[1]->worldCorners[1].y);
    cards[1]->SetColorCode({0.1f, 0.6f, 0.9f, 1});
    EXPECT_EQ(cards[1]->colorCodeImageComponent.Get()->color, (engine::Color{0.1f, 0.6f, 0.9f, 1}));
}

TEST_F(CardEntryPieces, TheRightCardSlidesUpByItsHeightAndLightsTheSlot) {
    slot->SetEntryId(0);
    int right = 0, out = 0;
    // Adds one only if the callback hands over the very card that was inserted, so a call with the
    // other card would leave the count at 0.
    slot->AddOnCorrectCardEntered([&](HUDCardEntry& c) { right += &c == cards[0]; });
    slot->AddOnWrongCardOut([&](HUDCardEntry&) { ++out; });
    slot->InsertCard(cards[0]);
    // The slot is taken as soon as the card goes in, before the slide has finished or the callback
    // has run.
    EXPECT_TRUE(slot->GetIsMatched());
    EXPECT_TRUE(b().Played(HUDCardEntryArea::kInsert));
    const Vector3 entry = slot->GetEntryArea()->Position();
    EXPECT_EQ(cards[0]->GetTransform().Position(), entry) << "jumps to the entry";
    // The checks at 0.45 s and 0.55 s bracket the end of the slide; the LED and the callback must
    // wait for it.
    b().StepFor(0.45f);
    EXPECT_EQ(right, 0);
    EXPECT_FALSE(LedShown());
    b().StepFor(0.1f);
    EXPECT_EQ(right, 1);
    EXPECT_TRUE(LedShown());
    EXPECT_EQ(Count(HUDCardEntryArea::kSuccess), 1);
    EXPECT_NEAR(cards[0]->GetTransform().Position().y, entry.y + 80, 1e-3f) << "up by its own height";
    EXPECT_EQ(out, 0);
    b().StepFor(2);
    EXPECT_TRUE(slot->GetIsMatched()) << "stays matched until reset";
    slot->ResetEntryArea();
    EXPECT_FALSE(slot->GetIsMatched());
    EXPECT_FALSE(LedShown());
}

TEST_F(CardEntryPieces, AWrongCardIsPushedOutAndTheSlotIsBusyUntilItIsOut) {
    struct Case {
        int entryId;
        int card;
    };
    // A slot still at -1 rejects every card.
    const Case cases[] = {{0, 1}, {-1, 0}, {-1, 1}};
    for (const Case& k : cases) {
        slot->ResetEntryArea();
        slot->SetEntryId(k.entryId);
        int right = 0, out = 0;
        // The ids are kept to unregister at the end of the round. The lambdas hold references to
        // this round's counters, which must not be called once those are gone.
        const int a = slot->AddOnCorrectCardEntered([&](HUDCardEntry&) { ++right; });
        const int o = slot->AddOnWrongCardOut([&](HUDCardEntry&) { ++out; });
        const int fails = Count(HUDCardEntryArea::kFail), rejects = Count(HUDCardEntryArea::kReject);
        slot->InsertCard(cards[k.card]);
        EXPECT_EQ(Count(HUDCardEntryArea::kFail), fails + 1);
        EXPECT_EQ(Count(HUDCardEntryArea::kReject), rejects + 1);
        const Vector3 entry = slot->GetEntryArea()->Position();
        // The push-out ends between 0.9 s and 1.1 s, and only then is the slot free and the
        // callback raised.
        b().StepFor(0.9f);
        EXPECT_TRUE(slot->GetIsMatched()) << "busy while the card goes out";
        EXPECT_EQ(out, 0);
        b().StepFor(0.2f);
        EXPECT_FALSE(slot->GetIsMatched());
        EXPECT_EQ(out, 1);
        EXPECT_EQ(right, 0);
        EXPECT_FALSE(LedShown());
        // A rejected card rests a quarter of its 80 height below the entry, which is 20 units.
        EXPECT_NEAR(cards[k.card]->GetTransform().Position().y, entry.y - 0.25f * 80, 1e-3f);
        slot->RemoveOnCorrectCardEntered(a);
        slot->RemoveOnWrongCardOut(o);
    }
    // A null card is ignored and does not make the slot busy.
    slot->InsertCard(nullptr);
    EXPECT_FALSE(slot->GetIsMatched());
}

TEST_F(CardEntryPieces, InsertingAgainKillsTheRunningMovementAndItsCallbacks) {
    slot->SetEntryId(0);
    int right = 0, out = 0;
    slot->AddOnCorrectCardEntered([&](HUDCardEntry& c) { right += &c == cards[0]; });
    slot->AddOnWrongCardOut([&](HUDCardEntry&) { ++out; });
    slot->InsertCard(cards[1]);  // wrong, on its way in
    b().StepFor(0.3f);
    slot->InsertCard(cards[0]);
    // Long enough for the first card's push-out, due about a second after insertion, to have shown
    // up had it survived.
    b().StepFor(1.5f);
    EXPECT_EQ(out, 0) << "the wrong card's push-out never ran";
    EXPECT_EQ(right, 1);
    EXPECT_TRUE(slot->GetIsMatched());

    // Disabling the slot kills its movement too.
    slot->ResetEntryArea();
    slot->InsertCard(cards[1]);
    // Switched off in the same frame as the insertion and on again, so the movement must not
    // resume with the object.
    slot->GetGameObject().SetActive(false);
    slot->GetGameObject().SetActive(true);
    b().StepFor(1.5f);
    EXPECT_EQ(out, 0);
    EXPECT_FALSE(slot->movementSequence);
}

}  // namespace
