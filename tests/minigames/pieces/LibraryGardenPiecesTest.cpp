/*
 * Checks a draggable book and a grave that pops an item up, using pointer input and hand-stepped
 * time. The fixture builds both on one panel, wires the fields the pieces need and initialises
 * them before each test. The book test goes from locked to draggable, through a drag and a return,
 * and back to locked. The grave tests follow the item up, through its wait and down again, and
 * check that the grave becomes free when the item leaves by itself, by a tap or by force.
 */
#include <gtest/gtest.h>

#include "minigames/pieces/HUDLibrarySortableItem.h"
#include "minigames/pieces/HUDTombstone.h"
#include "tasks/pieces/UIOutline.h"
#include "tests/minigames/PieceBench.h"

namespace {

using engine::Vector2;

struct LibraryGardenPieces : ::testing::Test {
    HUDLibrarySortableItem* book = nullptr;
    HUDTombstone* grave = nullptr;
    HUDGardenKeeperItem* item = nullptr;
    std::unique_ptr<piecebench::PieceBench> bench;
    void SetUp() override {
        bench = std::make_unique<piecebench::PieceBench>([this](ui::RectTransform& panel) {
            using namespace layout;
            auto& b = FilledRect(panel, "Book", {-300, 0}, {60, 160}, {0.5f, 0.2f, 0.1f, 1});
            FilledRect(b.GetGameObject().GetTransform(), "PlaceVFX", {0, 0}, {80, 180}, {1, 1, 0.6f, 0.4f});
            book = b.GetGameObject().AddComponent<HUDLibrarySortableItem>();
            book->DROP_SFX = "Sounds/SFX/Minigames/Mansion/SFX_BookDrop";
            book->highlightColor = {0.2f, 0.9f, 1, 1};
            auto& g = FilledRect(panel, "Grave", {250, -100}, {200, 220}, {0.4f, 0.4f, 0.45f, 1});
            auto& i = FilledRect(g.GetGameObject().GetTransform(), "Item", {0, 0}, {120, 120}, {0.3f, 0.8f, 0.3f, 1});
            item = i.GetGameObject().AddComponent<HUDGardenKeeperItem>();
            // The item's picture, sounds and two heights are set by hand. It rests at y -60 and is
            // shown at y 120, the two values the tests compare against.
            item->itemImage = engine::Ref<ui::Image>(&i);
            item->showUpSounds = {"Sounds/SFX/Minigames/Mansion/SFX_Pop1", "Sounds/SFX/Minigames/Mansion/SFX_Pop2",
                                  "Sounds/SFX/Minigames/Mansion/SFX_Pop3"};
            item->hidePosition = {0, -60};
            item->showPosition = {0, 120};
            // The grave is not handed its item here, so the item must already be its child before
            // Initialize is called.
            grave = g.GetGameObject().AddComponent<HUDTombstone>();
        });
        // Init comes once the whole panel exists. The position given next is the one
        // ReturnToInitialPosition goes back to.
        book->Init();
        book->SetInitialPosition({-300, 0, 0});
        grave->Initialize();
    }
    taskbench::TaskBench& b() { return **bench; }
    // Gives the place in the same space as the pointer, so it can be passed to Press and Drag. The
    // check after the return reads the anchored position instead, which is relative to the panel.
    Vector2 BookAt() const {
        auto p = book->GetTransform().Position();
        return {p.x, p.y};
    }
};

TEST_F(LibraryGardenPieces, ALockedItemIgnoresTheFingerAndADraggableOneFollowsAndReports) {
    auto& bb = b();
    int releases = 0;
    book->OnItemRelease.push_back([&](HUDLibrarySortableItem& i) {
        EXPECT_EQ(&i, book);
        ++releases;
    });
    const Vector2 home = BookAt();
    const size_t before = bb.SoundsPlayed().size();
    // SetCanDrag has not been called yet, so the book is still locked: no callback, no new sound
    // and no movement may come from this drag.
    bb.Drag(home, home + Vector2{200, 100}, 6);
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(bb.SoundsPlayed().size(), before);
    EXPECT_NEAR(BookAt().x, home.x, 0.01f);

    book->SetCanDrag(true);
    // The same material is read again after the book is locked, so this reference relies on the
    // image keeping it throughout the test.
    auto& m = *book->image.Get()->Material();
    EXPECT_TRUE(m.IsKeywordEnabled(UIOutline::kOn));
    EXPECT_FLOAT_EQ(m.GetFloat(UIOutline::kThickness), 2.25f);
    EXPECT_EQ(m.GetColor(UIOutline::kColor), book->highlightColor);
    bb.Press(home);
    bb.StepFor(0.2f);
    EXPECT_NEAR(book->GetTransform().LocalScale().x, 1.1f, 0.01f);
    const Vector2 to = home + Vector2{200, 100};
    // Six even moves of a sixth of the way, about 33 units in x each. The book was gripped at its
    // centre, so its centre ends where the pointer does.
    for (int k = 1; k <= 6; ++k) bb.MoveTo(home + (to - home) * (k / 6.0f));
    EXPECT_NEAR(BookAt().x, to.x, 0.01f);
    EXPECT_NEAR(BookAt().y, to.y, 0.01f);
    bb.Release(to);
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(bb.Played("Sounds/SFX/Minigames/Mansion/SFX_BookDrop"));
    bb.StepFor(0.2f);
    EXPECT_NEAR(book->GetTransform().LocalScale().x, 1, 0.01f);
    book->ReturnToInitialPosition();
    // The return gets 0.2 s to finish before the place is compared.
    bb.StepFor(0.2f);
    EXPECT_NEAR(book->GetRectTransform()->AnchoredPosition().x, -300, 0.01f);

    book->SetCanDrag(false);
    EXPECT_FLOAT_EQ(m.GetFloat(UIOutline::kThickness), 0);
    book->ShowVFX(true);
    EXPECT_TRUE(book->placeVFX.Get()->ActiveSelf());
    book->ShowVFX(false);
    EXPECT_FALSE(book->placeVFX.Get()->ActiveSelf());
}

TEST_F(LibraryGardenPieces, AGraveShowsItsItemForThreeToSixSecondsThenIsFree) {
    auto& bb = b();
    int busy = 0, free = 0;
    grave->onBussy = [&](HUDTombstone&) { ++busy; };
    grave->onFree = [&](HUDTombstone&) { ++free; };
    // Without data set there is nothing to show, so the grave must not call itself busy.
    grave->ShowItem();
    EXPECT_EQ(busy, 0) << "nothing without a record";
    // The show time differs from one showing to the next, so several rounds test its limits of 3
    // and 6. A round can start only because the one before waited for the grave to be free.
    for (int round = 0; round < 5; ++round) {
        grave->SetGardenItemData({25, "Sounds/SFX/Minigames/Mansion/SFX_Points", nullptr});
        grave->ShowItem();
        EXPECT_EQ(busy, round + 1);
        EXPECT_GE(item->showDuration, 3);
        EXPECT_LE(item->showDuration, 6);
        EXPECT_EQ(item->GetPoints(), 25);
        bb.StepFor(0.2f);
        EXPECT_NEAR(item->GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition().y, 120, 0.5f);
        // The whole showing is the wait plus two moves of 0.15 s. With a wait of 4 s that is 4.3
        // s.
        const float whole = item->showDuration + 0.3f;
        // Together with the 0.2 s above this reaches the wait plus 0.2 s, about 0.05 s into the
        // way down, so the grave is still taken. The remaining 0.1 s fits well within the 0.4 s
        // allowed next.
        bb.StepFor(whole - 0.3f);
        EXPECT_EQ(free, round) << "still up";
        EXPECT_TRUE(bb.StepUntil([&] { return free == round + 1; }, 0.4f)) << "down after the two moves";
    }
    int pops = 0;
    // Comparing rfind from position 0 with 0 is a prefix test, so whichever of the three pop
    // sounds was picked is counted. Five showings must give five.
    for (const auto& c : bb.SoundsPlayed()) pops += c.rfind("Sounds/SFX/Minigames/Mansion/SFX_Pop", 0) == 0;
    EXPECT_EQ(pops, 5);
}

TEST_F(LibraryGardenPieces, ATapScoresEvenOnTheWayDownAndFreesTheGraveAtOnce) {
    auto& bb = b();
    int free = 0, scored = 0;
    grave->onFree = [&](HUDTombstone&) { ++free; };
    // The cast holds because this callback is attached to a HUDGardenKeeperItem and to nothing
    // else.
    item->onClicked = [&](IClickable& c) { scored += static_cast<HUDGardenKeeperItem&>(c).GetPoints(); };
    grave->SetGardenItemData({10, "Sounds/SFX/Minigames/Mansion/SFX_Points", nullptr});
    grave->ShowItem();
    bb.StepFor(0.15f + item->showDuration + 0.05f);  // going down
    ASSERT_EQ(free, 0);
    // The item is moving, so its centre is looked up at the moment of the press.
    bb.Press(taskbench::TaskBench::CentreOf(*item->GetGameObject().GetComponent<ui::RectTransform>()));
    EXPECT_EQ(scored, 10);
    // The tap cuts the way down short: the grave is free right after the press, with no further
    // stepping.
    EXPECT_EQ(free, 1);
    EXPECT_FALSE(item->GetGameObject().ActiveSelf());
    EXPECT_TRUE(bb.Played("Sounds/SFX/Minigames/Mansion/SFX_Points"));

    // The data set before the first showing is still in use, so it need not be set again.
    grave->ShowItem();
    bb.StepFor(0.5f);
    item->ForceHideItem();
    EXPECT_EQ(free, 2) << "force-hiding frees the grave";
    // A forced hide puts the item at its hidden height directly; no time is stepped between the
    // call and this check.
    EXPECT_NEAR(item->GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition().y, -60, 0.01f);
}

}  // namespace
