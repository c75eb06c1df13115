/*
 * Drives the on-screen joystick with scripted touches and reads back who holds it, where it stands
 * and what movement it gives. A touch is queued first and takes effect when the engine steps, so
 * each check follows a frame. The movement is the finger's offset from the stick's centre divided
 * by a reach of 50, zero within 15 and capped at length 1. The later tests join the stick to the
 * mobile controls and the input service, where chat and meetings hide it, and check how its pivot
 * is centred.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/EventManager.h"
#include "core/input/InputService.h"
#include "hud/HUDMobileControls.h"
#include "hud/UIJoystick.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/RectTransform.h"

namespace {

// An engine with input installed and one stick at (100, 100), the point from which the tests
// measure their offsets. Input is installed before the stick is created, and one step is run so
// that the stick has had a frame before the first touch.
struct StickScene {
    engine::Engine e;
    UIJoystick* stick = nullptr;

    explicit StickScene(JoystickType type = JoystickType::Static) {
        input::InputSystem::Install(e);
        engine::GameObject* g = e.CreateObject("Joystick");
        g->GetTransform().SetPosition({100, 100, 0});
        stick = g->AddComponent<UIJoystick>();
        stick->joystickType = type;
        e.Step(0.02f);
    }
    void Frame() { e.Step(0.02f); }
    // Each call returns a new object, so a finger put down through one is moved or lifted through
    // another by its id.
    static input::ScriptedInput Touch() { return input::ScriptedInput(); }
};

TEST(UIJoystick, DeltaIsZeroInsideTheDeadZoneAndUnitBeyondTheReach) {
    // Offsets from the stick's centre in canvas units (no scaler: one pixel each).
    const std::vector<std::pair<float, float>> cases = {{10, 0},    {14.9f, 0}, {15.1f, 0.302f},
                                                        {25, 0.5f}, {50, 1},    {80, 1}};
    // Length is offset / 50: 15.1 gives 0.302, 25 gives 0.5, and 80 is capped at 1. The value is
    // not rescaled past the dead zone, so it jumps from 0 to about 0.3 there. A new scene for each
    // case keeps fingers from carrying over.
    for (auto [offset, length] : cases) {
        StickScene s;
        s.Touch().TouchDown(0, {100 + offset, 100});
        s.Frame();
        // The stick is held even at an offset of 10, where the movement is still zero.
        ASSERT_TRUE(s.stick->IsHeld()) << offset;
        const engine::Vector2 d = s.stick->GetDelta();
        EXPECT_NEAR(d.Magnitude(), length, 1e-4f) << offset;
        EXPECT_NEAR(d.y, 0.0f, 1e-6f);
    }
}

TEST(UIJoystick, OneFingerHoldsTheStickUntilItLifts) {
    StickScene s;
    s.Touch().TouchDown(3, {100, 100});
    s.Frame();
    EXPECT_TRUE(s.stick->IsHeld());
    // 80 pixels up is beyond the reach of 50, hence the full 1.0 below.
    s.Touch().TouchMove(3, {100, 180});
    s.Touch().TouchDown(4, {20, 20});
    s.Frame();
    EXPECT_EQ(s.stick->activeFingerId, 3) << "a second finger never takes over";
    EXPECT_NEAR(s.stick->GetDelta().y, 1.0f, 1e-5f);
    // Lifting the other finger must not let go, because the hold belongs to finger 3.
    s.Touch().TouchUp(4, {20, 20});
    s.Frame();
    EXPECT_TRUE(s.stick->IsHeld());
    s.Touch().TouchUp(3, {100, 180});
    s.Frame();
    EXPECT_FALSE(s.stick->IsHeld());
}

TEST(UIJoystick, DynamicStickJumpsUnderTheFingerAndReturns) {
    StickScene s(JoystickType::Dynamic);
    s.Touch().TouchDown(0, {400, 300});
    s.Frame();
    EXPECT_NEAR(s.stick->GetTransform().Position().x, 400.0f, 1e-4f);
    EXPECT_EQ(s.stick->GetDelta().Magnitude(), 0.0f) << "starts at zero offset";
    s.Touch().TouchMove(0, {420, 300});
    s.Frame();
    // The offset counts from where the stick jumped to: 20 / 50 = 0.4. From its resting place it
    // would have been far beyond the reach.
    EXPECT_NEAR(s.stick->GetDelta().x, 0.4f, 1e-5f);
    s.Touch().TouchUp(0, {420, 300});
    s.Frame();
    EXPECT_NEAR(s.stick->GetTransform().Position().x, 100.0f, 1e-4f);
}

TEST(UIJoystick, TouchesOutsideTheContactAreaAreIgnored) {
    StickScene s;
    // Fractions of the screen: the left half at full height. The touch at 1500 of 1920 is at about
    // 0.78, outside it.
    s.stick->contactArea = {0, 0, 0.5f, 1};
    s.Touch().TouchDown(0, {1500, 100});  // right half of a 1920-wide screen
    s.Frame();
    EXPECT_FALSE(s.stick->IsHeld());
}

TEST(HUDMobileControls, HandTheStickToTheInputAndHideItWhileInputIsHeld) {
    StickScene s;
    HUDMobileControls* controls = nullptr;
    s.e.Build([&] {
        controls = s.e.CreateObject("MobileControls")->AddComponent<HUDMobileControls>();
        controls->joystick = s.stick;
    });
    s.Frame();
    InputService* input = InputService::Instance();
    EXPECT_EQ(input->joystick.Get(), s.stick);

    GameStateUpdatedEvent inGame;
    inGame.previous = GameState::Lobby;
    inGame.current = GameState::InGame;
    EventManager::Instance()->Trigger(inGame);
    // 30 pixels right of the centre, so 30 / 50 = 0.6 reaches the input service.
    s.Touch().TouchDown(0, {130, 100});
    s.Frame();
    ASSERT_TRUE(s.stick->IsHeld());
    EXPECT_NEAR(input->GetMovementDelta({}).x, 0.6f, 1e-5f);

    // The finger is not lifted in the script, so the release checked below can come only from the
    // stick being hidden.
    input->SetIsChatOpen(true);
    s.Frame();
    EXPECT_FALSE(s.stick->GetGameObject().ActiveSelf());
    EXPECT_FALSE(s.stick->IsHeld()) << "hiding the stick releases it, so the player stops";
    EXPECT_EQ(input->GetMovementDelta({}).Magnitude(), 0.0f);

    input->SetIsChatOpen(false);
    s.Frame();
    EXPECT_TRUE(s.stick->GetGameObject().ActiveSelf());
    GameStateUpdatedEvent meeting;
    meeting.previous = GameState::InGame;
    meeting.current = GameState::MeetingReport;
    EventManager::Instance()->Trigger(meeting);
    s.Frame();
    EXPECT_FALSE(s.stick->GetGameObject().ActiveSelf()) << "no walking in a meeting";
}

}  // namespace

namespace {

// Changing the pivot alone would shift the rectangle by half its size, so the position has to
// change with it: (40, 60) plus half of (200, 100) is (140, 110).
TEST(UIJoystick, PivotIsMovedToTheCentreWithoutMovingTheStick) {
    engine::Engine e;
    ui::RectTransform* rt = nullptr;
    e.Build([&] {
        engine::GameObject* g = e.CreateObject("Joystick");
        rt = g->AddComponent<ui::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({200, 100});
        rt->SetAnchoredPosition({40, 60});
        g->AddComponent<UIJoystick>();
    });
    e.Step(0.02f);
    EXPECT_EQ(rt->Pivot(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rt->AnchoredPosition(), (engine::Vector2{140, 110})) << "the position is now the centre";
}

}  // namespace
