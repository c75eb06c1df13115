/*
 * Exercises a sliding lid, a toy and a basket with pointer input and hand-stepped time. The
 * fixture puts the lid in its own frame and the toy and basket in a shared room, then sets each
 * piece up. The tests cover the lid's states and sounds along its travel, the toy's look and
 * limits while held, and the basket's entry zone and drop animation. The pieces are tested apart:
 * the test, not the toy, asks the basket about its zone and drops the toy in.
 */
#include <gtest/gtest.h>

#include "minigames/pieces/HUDElevatorDoor.h"
#include "minigames/pieces/HUDToy.h"
#include "minigames/pieces/HUDToysBasket.h"
#include "tasks/pieces/UIOutline.h"
#include "tests/minigames/PieceBench.h"

namespace {

using engine::Vector2;
using haptics::HapticType;

// A lid on its own, a toy in a room and a basket, with real pointer input.
struct ToyPieces : ::testing::Test {
    HUDElevatorDoor* door = nullptr;
    HUDToy* toy = nullptr;
    HUDToysBasket* basket = nullptr;
    ui::RectTransform* room = nullptr;
    std::unique_ptr<piecebench::PieceBench> bench;
    void SetUp() override {
        bench = std::make_unique<piecebench::PieceBench>([this](ui::RectTransform& panel) {
            using namespace layout;
            auto& frame = Centred(panel, "Frame", {-350, 0}, {200, 150});
            // The lid starts at y 140, its open end; y 0 is the closed end.
            auto& lid = FilledRect(frame, "Lid", {0, 140}, {200, 150}, {0.5f, 0.4f, 0.3f, 1});
            door = lid.GetGameObject().AddComponent<HUDElevatorDoor>();
            room = &Centred(panel, "Room", {150, 0}, {600, 600});
            auto& b = FilledRect(*room, "Basket", {0, -100}, {200, 120}, {0.5f, 0.3f, 0.1f, 1});
            // The zone is deliberately off the basket's centre, so a check that used the basket's
            // own place would give wrong answers in the zone test.
            auto& zone = Centred(b.GetGameObject().GetTransform(), "Zone", {20, 30}, {100, 60});
            auto& inside = Centred(b.GetGameObject().GetTransform(), "Inside", {0, 0}, {160, 100});
            basket = b.GetGameObject().AddComponent<HUDToysBasket>();
            basket->dropZone = engine::Ref<ui::RectTransform>(&zone);
            basket->insideContainer = engine::Ref<ui::RectTransform>(&inside);
            auto& t = FilledRect(*room, "Toy", {0, 200}, {60, 60}, {0.9f, 0.3f, 0.3f, 1});
            toy = t.GetGameObject().AddComponent<HUDToy>();
            toy->toyRenderer = engine::Ref<ui::Image>(&t);
            // The room is both the toy's parent and the container that limits its dragging.
            toy->draggContainer = engine::Ref<ui::RectTransform>(room);
            toy->toySFX = "SFX_Squeak";
        });
        // Setup runs after the references above are in place, since the pieces are given them only
        // inside the builder.
        door->OnSetUp();
        toy->OnSetup();
        basket->OnSetUp();
    }
    taskbench::TaskBench& b() const { return **bench; }
    float LidY() const { return door->rectTransform.Get()->AnchoredPosition().y; }
    // Counts closing sounds since the bench was made, so the expected numbers in the lid test are
    // running totals.
    int Closes() const {
        int n = 0;
        for (const auto& c : b().SoundsPlayed()) n += c == HUDElevatorDoor::CLOSED;
        return n;
    }
};

TEST_F(ToyPieces, TheLidFollowsThePointerPastItsEndsAndSoundsOnEachArrivalAtTheTarget) {
    auto& bb = b();
    EXPECT_TRUE(door->IsOpen());
    EXPECT_FLOAT_EQ(LidY(), 140);
    int began = 0;
    door->AddOnBeginDrag([&] { ++began; });
    Vector2 at = bb.CentreOf("Lid");
    bb.Press(at);
    struct Step {
        float dy;
        HUDElevatorDoor::DoorState state;
        int closes;
    };
    // Down to between, to the closed end, past it, back up to between, down again.
    const Step steps[] = {
        {-70, HUDElevatorDoor::DoorState::None, 0},  {-70, HUDElevatorDoor::DoorState::Close, 1},
        {-40, HUDElevatorDoor::DoorState::Close, 1}, {-10, HUDElevatorDoor::DoorState::Close, 1},
        {80, HUDElevatorDoor::DoorState::None, 1},   {-60, HUDElevatorDoor::DoorState::Close, 2},
        {200, HUDElevatorDoor::DoorState::Open, 2},
    };
    float y = 140;
    for (const Step& s : steps) {
        // The pointer and the expected lid height move by the same amount but are kept apart,
        // because one is a place on the screen and the other a place in the frame.
        at.y += s.dy;
        y += s.dy;
        bb.MoveTo(at);
        // The heights run 70, 0, -40, -50, 30, -30 and 170. At 0 and below the lid is closed, at
        // 140 and above open, and in between it has no state. Going from 0 to -40 and -50 stays
        // closed and adds no sound; only coming back from 30 to -30 counts as a second closing.
        EXPECT_FLOAT_EQ(LidY(), y) << "no clamp in the lid";
        EXPECT_EQ(door->currentState, s.state) << y;
        EXPECT_EQ(Closes(), s.closes) << y;
    }
    bb.Release(at);
    EXPECT_EQ(began, 1);
    EXPECT_TRUE(bb.Played(HUDElevatorDoor::BEGGIN_SLIDE));
    EXPECT_EQ(piecebench::Count(bb.haptics->played, HapticType::LightImpact), 2);
    // The drag ended at 170. Bringing the lid back within its travel is a separate call, which
    // here gives 140.
    door->ClampDoorPosition();
    EXPECT_FLOAT_EQ(LidY(), 140);

    // A lid that may not be dragged ignores the pointer.
    door->SetCanDrag(false);
    // Followed, this drag would take the lid down to -60.
    bb.Drag(bb.CentreOf("Lid"), bb.CentreOf("Lid") + Vector2{0, -200}, 8);
    EXPECT_FLOAT_EQ(LidY(), 140);
    EXPECT_EQ(began, 1);
}

TEST_F(ToyPieces, AHeldToyGrowsLosesItsOutlineAndStaysInItsRoom) {
    auto& bb = b();
    toy->ResetToy();
    // Taken after ResetToy and used through the whole drag, so the toy must go on changing this
    // same material and not swap it for another.
    render::Material* m = toy->toyRenderer.Get()->Material().get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Name(), "Materials/UISpriteOutline");
    EXPECT_TRUE(m->IsKeywordEnabled(UIOutline::kOn));
    EXPECT_FALSE(m->IsKeywordEnabled(UIOutline::kOff));
    EXPECT_FLOAT_EQ(m->GetFloat(UIOutline::kThickness), 2.25f);
    EXPECT_EQ(m->GetColor(UIOutline::kColor), (engine::Color{1, 0.9215686f, 0.0156863f, 1}));
    int steps = 0;
    toy->AddOnDragingToy([&](HUDToy&) { ++steps; });

    const Vector2 from = bb.CentreOf("Toy");
    bb.Press(from);
    // These two moves and the far one below are the three drag reports expected at least.
    bb.MoveTo(from + Vector2{0, -40});
    bb.MoveTo(from + Vector2{0, -80});
    bb.StepFor(0.2f);
    EXPECT_FLOAT_EQ(toy->GetTransform().LocalScale().x, 1.2f);
    EXPECT_TRUE(m->IsKeywordEnabled(UIOutline::kOff));
    EXPECT_FLOAT_EQ(m->GetFloat(UIOutline::kThickness), 0);
    EXPECT_EQ(m->GetColor(UIOutline::kColor), engine::Color::Black());
    EXPECT_TRUE(bb.Played("Sounds/SFX/Minigames/Mansion/SFX_Squeak"));
    // Far outside the room: clamped to its half width and height.
    bb.MoveTo(from + Vector2{2000, 2000});
    // The room is 600 by 600, so the centre of the toy stops at 300 on both axes. The toy's own
    // size is not taken off: half of its 60 units hangs over the edge.
    EXPECT_EQ(toy->GetRectTransform()->AnchoredPosition(), (Vector2{300, 300}));
    bb.Release(from + Vector2{2000, 2000});
    bb.StepFor(0.2f);
    EXPECT_GE(steps, 3);
    EXPECT_FLOAT_EQ(toy->GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(toy->isHighlighted);

    // Locked: scaled back at once by its tween, drags ignored.
    bb.Press(bb.CentreOf("Toy"));
    bb.MoveTo(bb.CentreOf("Toy") + Vector2{-60, 0});
    // The lock comes while the pointer is still down, so the running drag has to stop as well, not
    // only later ones.
    toy->SetCanDrag(false);
    const Vector2 locked = toy->GetRectTransform()->AnchoredPosition();
    bb.MoveTo(bb.CentreOf("Toy") + Vector2{-200, 0});
    bb.Release(bb.CentreOf("Toy"));
    bb.StepFor(0.2f);
    EXPECT_EQ(toy->GetRectTransform()->AnchoredPosition(), locked);
    EXPECT_FLOAT_EQ(toy->GetTransform().LocalScale().x, 1);

    toy->ResetToy();
    // The toy goes back to where it stood at setup, not to where it was last released, and the
    // lock is lifted too.
    EXPECT_EQ(toy->GetRectTransform()->AnchoredPosition(), (Vector2{0, 200}));
    EXPECT_TRUE(toy->canDrag);
}

TEST_F(ToyPieces, TheBasketZoneIncludesItsEdgesAroundTheZonesPlace) {
    // Basket at (0, -100) in the room, zone at (20, 30) in the basket, 100 x 60.
    struct Case {
        Vector2 toyAt;
        bool inside;
    };
    // In the room the zone's centre is (0 + 20, -100 + 30) = (20, -70). With half sizes 50 and 30
    // it covers x from -30 to 70 and y from -100 to -40. Points on those limits are inside, and
    // half a unit beyond is outside.
    const Case cases[] = {
        {{20, -70}, true},  {{70, -70}, true},     {{-30, -70}, true},     {{70.5f, -70}, false}, {{20, -40}, true},
        {{20, -100}, true}, {{20, -39.5f}, false}, {{20, -100.5f}, false}, {{0, 0}, false},
    };
    for (const Case& c : cases) {
        toy->GetRectTransform()->SetAnchoredPosition(c.toyAt);
        EXPECT_EQ(basket->IsInEntryZone(toy), c.inside) << c.toyAt.x << "," << c.toyAt.y;
    }
    // A missing toy is a valid question and is answered with false.
    EXPECT_FALSE(basket->IsInEntryZone(nullptr));

    // Random x within ± inside width / 2 · 0.5, both ends possible.
    b().e.GetRandom().Seed(11);
    for (int i = 0; i < 200; ++i) {
        const float x = basket->GetRandomXInInsideContainer();
        // The inside is 160 wide, so the limit is 160 / 2 * 0.5 = 40.
        EXPECT_LE(std::fabs(x), 40.0f);
    }
    basket->DropInBasket(*toy);
    EXPECT_EQ(toy->GetTransform().Parent(), basket->insideContainer.Get());
    // The inside is 100 high, so its lower edge is at -50. The toy starts 4 units below that and
    // the tween lifts it to -50.
    EXPECT_FLOAT_EQ(toy->GetRectTransform()->AnchoredPosition().y, -54);
    EXPECT_EQ(basket->dropTweens.size(), 1u);
    b().StepFor(0.55f);
    // A finished tween must take itself off the list, or the list would grow with each toy
    // dropped.
    EXPECT_TRUE(basket->dropTweens.empty());
    EXPECT_FLOAT_EQ(toy->GetRectTransform()->AnchoredPosition().y, -50);
    EXPECT_TRUE(b().Played(HUDToysBasket::BASKET_DROP_SFX));
}

}  // namespace
