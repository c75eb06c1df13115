// The window's SDL events reach the engine's input through the pump: keys by name, the pointer
// with the window's y turned up, clicks within one frame, typed text of any length, an input
// method's composition, and the text input that fields switch on and off.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "tests/support/WindowInputKit.h"

namespace {

using input::KeyCode;

struct WindowEventsTest : ::testing::Test {
    engine::Engine e;
    testsupport::WindowInputKit kit{e};
    input::Input& in = e.Slot<input::Input>();
    void SetUp() override {
        input::InputSystem::Install(e);
        in.SetScreenSize(800, 600);
        ASSERT_TRUE(kit.Ready()) << SDL_GetError();
    }
};

TEST_F(WindowEventsTest, KeysByNameHoldUntilReleased) {
    kit.KeyDown("D");
    kit.KeyDown("Left_Ctrl");
    kit.Frame();
    EXPECT_TRUE(in.GetKeyDown(KeyCode::D));
    EXPECT_TRUE(in.ControlHeld());
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 1.0f);
    kit.Frame();
    EXPECT_TRUE(in.GetKey(KeyCode::D)) << "a held key stays down between frames";
    EXPECT_FALSE(in.GetKeyDown(KeyCode::D));
    kit.KeyUp("D");
    kit.Frame();
    EXPECT_TRUE(in.GetKeyUp(KeyCode::D));
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NE(kit.Window().Key("NoSuchKey", true), "");
}

TEST_F(WindowEventsTest, PointerPointsTurnUpAndAOneFrameClickKeepsBothEdges) {
    kit.Window().MouseMove(100, 50);
    kit.Frame();
    EXPECT_EQ(in.MousePosition(), (engine::Vector2{100, 550}));
    kit.Window().MouseButton(120, 40, 0, true);
    kit.Window().MouseButton(120, 40, 0, false);
    kit.Frame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_EQ(in.MousePosition(), (engine::Vector2{120, 560}));
    EXPECT_NE(kit.Window().MouseButton(0, 0, 7, true), "");
}

TEST_F(WindowEventsTest, TypedTextArrivesWholeAndCompositionUntilCommitted) {
    // Longer than one SDL text event, with multi-byte characters across the cut.
    const std::string text = "Grüße aus der Ferne, 한국어 입력도 됩니다!";
    kit.Window().Composition("한");
    kit.Frame();
    EXPECT_EQ(in.CompositionString(), "한");
    kit.Type(text);
    EXPECT_EQ(in.InputString(), text);
    EXPECT_EQ(in.CompositionString(), "") << "committing ends the composition";
    kit.Frame();
    EXPECT_EQ(in.InputString(), "") << "text belongs to one frame";
}

TEST_F(WindowEventsTest, TextInputIsOnWhileAnyOwnerWantsIt) {
    std::vector<bool> changes;
    in.SetTextInputListener([&](bool on) { changes.push_back(on); });
    in.BeginTextInput();
    in.BeginTextInput();
    in.EndTextInput();
    EXPECT_TRUE(in.IsTextInputActive());
    in.EndTextInput();
    in.EndTextInput();  // one too many changes nothing
    EXPECT_FALSE(in.IsTextInputActive());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
