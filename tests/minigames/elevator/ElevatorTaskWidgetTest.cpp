/*
 * Walks the two elevator widgets through their states. Sending goes from dragging the toy in,
 * through shutting the lid and pressing the button, to a timed ride; retrieving starts with the
 * ride, then needs the lid opened and the toy pulled out. Each stage unlocks only the control it
 * needs, so the tests check both the new state and which parts can be dragged or pressed. Helpers
 * normalise angles, count sounds and slide the lid.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/elevator/ElevatorRetreiveTaskWidget.h"
#include "minigames/elevator/ElevatorSendTaskWidget.h"
#include "minigames/elevator/ElevatorTemplates.h"
#include "tasks/TaskSound.h"
#include "tests/minigames/PieceBench.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
using State = ElevatorSendTaskWidget::ElevatorTaskState;

constexpr const char* kStepDone = "Sounds/SFX/Minigames/Mansion/SFX_StepCompleteHaunted";
constexpr const char* kLidClosed = "Sounds/SFX/Minigames/Mansion/SFX_ElevatorCloseLid";

// Brings an angle into 0 to 360 so that rotations a full turn apart compare as equal: 450 becomes
// 90, and -90 becomes 270.
float Angle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}

struct Elevator : ::testing::Test {
    taskbench::TaskBench bench{ElevatorTemplates::Register};
    int Count(const std::string& clip) const {
        int n = 0;
        for (const auto& c : bench.SoundsPlayed()) n += c == clip;
        return n;
    }
    static Vector2 Anchored(const HUDToy* toy) { return toy->GetRectTransform()->AnchoredPosition(); }
    float DoorY(const ElevatorSendTaskWidget* w) const {
        return w->elevatorDoor.Get()->rectTransform.Get()->AnchoredPosition().y;
    }
    // Drags the lid by dy screen pixels in steps of at most 20.
    void SlideLid(float dy) {
        const Vector2 at = bench.CentreOf("ElevatorDoor");
        // Rounding up keeps each step within 20 pixels: 180 makes 9 steps and 150 would make 8. A
        // distance of zero would give zero steps, so callers pass a real one.
        const int steps = static_cast<int>(std::ceil(std::fabs(dy) / 20));
        bench.Drag(at, at + Vector2{0, dy}, steps);
    }
};

TEST_F(Elevator, SendingTheToyTakesTheToyInTheLidShutTheButtonAndTheRide) {
    auto* w = bench.Open<ElevatorSendTaskWidget>("ElevatorSendTaskWidget");
    ASSERT_NE(w, nullptr);
    bench.Step();
    EXPECT_FALSE(bench.Screenshot("ElevatorSendTaskWidget").empty());
    HUDToy* toy = w->toyToSend.Get();
    HUDElevatorDoor* door = w->elevatorDoor.Get();
    ui::Button* button = w->elevatorButton.Get();
    EXPECT_EQ(w->currentState, State::DraggingToy);
    EXPECT_FALSE(door->canDrag);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(toy->canDrag);
    EXPECT_FLOAT_EQ(Angle(w->IndicatorAngle()), Angle(w->initialRotation));

    bench.Drag(bench.CentreOf("Toy"), bench.CentreOf("DropZone"), 12);
    EXPECT_EQ(w->currentState, State::ClosingDoor);
    EXPECT_FALSE(toy->canDrag);
    // A dropped toy becomes a child of the cabin and snaps to a fixed place there, wherever in the
    // zone it was let go.
    EXPECT_EQ(toy->GetTransform().Parent(), w->insideRect.Get());
    EXPECT_EQ(Anchored(toy), ElevatorSendTaskWidget::INSIDE_POSITION);
    EXPECT_TRUE(door->canDrag);
    EXPECT_NE(w->doorRenderer.Get()->Material(), nullptr) << "the lid is outlined";

    // Invoking the event directly skips the click and the button's interactable flag, so the
    // widget's own handler has to refuse while the lid is open.
    button->onClick.Invoke();
    EXPECT_EQ(w->currentState, State::ClosingDoor) << "the button does nothing while the lid is open";

    // A negative distance moves the lid down to shut it; a positive one opens it.
    SlideLid(-180);  // past the closed end
    EXPECT_TRUE(door->IsClosed());
    EXPECT_EQ(Count(kLidClosed), 1);
    EXPECT_FLOAT_EQ(DoorY(w), door->closedYPos) << "clamped at the closed end";
    EXPECT_FALSE(door->canDrag);
    EXPECT_EQ(w->doorRenderer.Get()->Material(), nullptr) << "grabbing the lid took its outline";
    bench.StepFor(1);
    EXPECT_TRUE(button->interactable) << "stays interactable until pressed";
    EXPECT_NE(button->GetGameObject().GetComponent<ui::Image>()->Material(), nullptr);

    bench.Click(bench.CentreOf("ElevatorButton"));
    EXPECT_EQ(w->currentState, State::SendingToy);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(bench.Played(ElevatorSendTaskWidget::kPressButton));
    EXPECT_TRUE(bench.Played(ElevatorSendTaskWidget::kRideStart));
    EXPECT_TRUE(TaskSound::IsPlaying(w->rideSFXLoop));
    EXPECT_EQ(bench.completed, 0);

    // The needle reaches its end on the frame the ride ends, and the step completes on the next.
    ASSERT_TRUE(bench.StepUntil([&] { return w->currentDuration >= w->elevatorDuration; }, 20));
    EXPECT_NEAR(Angle(w->IndicatorAngle()), Angle(w->targetRotation), 0.01f);
    EXPECT_GT(w->currentDuration, 9.9f);
    bench.Step();
    EXPECT_EQ(bench.completed, 1);
    EXPECT_TRUE(w->isComplete);
    EXPECT_TRUE(bench.Played(kStepDone));
    EXPECT_FALSE(w->rideSFXLoop.Get());
    // The extra second shows that completion is not reported again and that the widget closes by
    // itself.
    bench.StepFor(1);
    EXPECT_EQ(bench.completed, 1);
    EXPECT_FALSE(w->IsVisible());
}

TEST_F(Elevator, OnlyAToyWithinHalfTheDropZoneGoesIn) {
    auto* w = bench.Open<ElevatorSendTaskWidget>("ElevatorSendTaskWidget");
    ASSERT_NE(w, nullptr);
    bench.Step();
    // Half the zone, centred on it, reaches a quarter of the full size to each side. With a width
    // of 200, an offset of 50 goes in and 52 does not.
    const Vector2 size = w->dropZone.Get()->Size();
    struct Case {
        Vector2 offset;
        bool inside;
    };
    // The edge itself counts as inside. In the last case y is within range but x is not, so both
    // axes have to fit.
    const Case cases[] = {
        {{size.x / 4, 0}, true},
        {{size.x / 4 + 2, 0}, false},
        {{0, -size.y / 4}, true},
        {{0, size.y / 4 + 2}, false},
        {{-size.x / 4 - 2, -size.y / 4}, false},
    };
    for (const Case& c : cases) {
        // Reopening puts the toy back at its start, so one case's drop cannot affect the next.
        w->Hide(true);
        w->Show(false);
        bench.Step();
        // One move straight to the spot, so no point of the path passes the zone first.
        bench.Drag(bench.CentreOf("Toy"), bench.CentreOf("DropZone") + c.offset, 1);
        bench.Step();
        EXPECT_EQ(w->currentState == State::ClosingDoor, c.inside) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(w->toyToSend.Get()->canDrag, !c.inside);
    }
}

TEST_F(Elevator, ReopeningRestartsAnInterruptedRide) {
    auto* w = bench.Open<ElevatorSendTaskWidget>("ElevatorSendTaskWidget");
    ASSERT_NE(w, nullptr);
    bench.Step();
    bench.Drag(bench.CentreOf("Toy"), bench.CentreOf("DropZone"), 12);
    SlideLid(-160);
    bench.Click(bench.CentreOf("ElevatorButton"));
    // Four seconds leave the ride well short of its end, so hiding interrupts it rather than
    // finishing it.
    bench.StepFor(4);
    EXPECT_GT(w->currentDuration, 3.9f);
    w->Hide(true);
    EXPECT_FALSE(w->rideSFXLoop.Get()) << "the ride loop stops with the widget";
    w->Show(false);
    bench.Step();
    EXPECT_EQ(w->currentState, State::DraggingToy);
    EXPECT_FLOAT_EQ(w->currentDuration, 0);
    EXPECT_TRUE(w->elevatorDoor.Get()->IsOpen());
    // The parent is checked along with the position because an anchored position means something
    // only relative to its parent.
    EXPECT_EQ(w->toyToSend.Get()->GetTransform().Parent(), w->elevatorRect.Get());
    EXPECT_EQ(Anchored(w->toyToSend.Get()), w->toyToSend.Get()->initialPosition);
    EXPECT_EQ(bench.completed, 0);
}

TEST_F(Elevator, RetrievingRidesAtOnceThenTakesTheLidOpenAndTheToyOut) {
    auto* w = bench.Open<ElevatorRetreiveTaskWidget>("ElevatorRetreiveTaskWidget");
    ASSERT_NE(w, nullptr);
    bench.Step();
    EXPECT_FALSE(bench.Screenshot("ElevatorRetreiveTaskWidget").empty());
    HUDToy* toy = w->toyToSend.Get();
    HUDElevatorDoor* door = w->elevatorDoor.Get();
    EXPECT_EQ(w->currentState, State::SendingToy) << "the ride starts with no player action";
    EXPECT_TRUE(TaskSound::IsPlaying(w->rideSFXLoop));
    EXPECT_FALSE(bench.Played(ElevatorSendTaskWidget::kRideStart)) << "the retrieve ride has no start sound";
    EXPECT_TRUE(door->IsClosed());
    EXPECT_FALSE(door->canDrag);
    EXPECT_FALSE(toy->canDrag);
    EXPECT_FALSE(toy->isHighlighted);
    EXPECT_EQ(toy->GetTransform().Parent(), w->insideRect.Get());

    // Dragging the toy during the ride does nothing.
    const Vector2 toyAt = bench.CentreOf("Toy");
    // This drag goes further sideways than the one that completes the step at the end, so it is
    // the locked toy and not a short distance that stops it.
    bench.Drag(toyAt, toyAt + Vector2{400, 0}, 8);
    EXPECT_EQ(bench.CentreOf("Toy"), toyAt);

    // The state changes by itself when the ride ends, and only then can the lid be dragged.
    ASSERT_TRUE(bench.StepUntil([&] { return w->currentState == State::OpeningDoor; }, 20));
    EXPECT_TRUE(bench.Played(ElevatorSendTaskWidget::kFinish));
    EXPECT_FALSE(w->rideSFXLoop.Get());
    EXPECT_TRUE(door->canDrag);
    EXPECT_NEAR(Angle(w->IndicatorAngle()), Angle(w->targetRotation), 0.01f);

    SlideLid(200);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_EQ(w->currentState, State::DraggingToy);
    EXPECT_FLOAT_EQ(DoorY(w), door->openYPos);
    EXPECT_FALSE(door->canDrag);
    EXPECT_EQ(toy->GetTransform().Parent(), w->elevatorRect.Get());
    // The toy changes parent when the lid opens but must keep its place on screen, or it would
    // jump before the player touches it.
    EXPECT_EQ(bench.CentreOf("Toy"), toyAt) << "taken out of the cabin where it stood";
    EXPECT_TRUE(toy->canDrag);
    EXPECT_TRUE(toy->isHighlighted);
    EXPECT_EQ(bench.completed, 0);

    // Pulling the toy away from the cabin finishes the step, with no drop zone to aim for.
    bench.Drag(toyAt, toyAt + Vector2{350, -150}, 10);
    EXPECT_EQ(bench.completed, 1);
    EXPECT_FALSE(toy->canDrag);
    EXPECT_TRUE(bench.Played(kStepDone));
}

}  // namespace
