/*
 * Feeds scripted and SDL events into Input and checks what its queries report frame by frame.
 * Events wait until BeginFrame, which turns them into down, held and up states, so each check
 * follows the order script, BeginFrame, read. The last test leaves BeginFrame to the engine: once
 * InputSystem is installed, Step does it.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInput.h"

using namespace input;
using engine::Vector2;

namespace {

struct KeyState {
    bool down, held, up;
};

KeyState Read(const Input& in, KeyCode k) { return {in.GetKeyDown(k), in.GetKey(k), in.GetKeyUp(k)}; }

TEST(InputTest, KeysHoldDownAndUpForExactlyTheirFrame) {
    Input in;
    ScriptedInput s(in);
    struct Frame {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*script)(ScriptedInput&);
        KeyState e;
    };
    // The rows are consecutive frames of one Input, so each expectation depends on the key state
    // the rows before it left behind. Reordering them changes the results.
    const Frame frames[] = {
        {[](ScriptedInput& s) { s.KeyDown(KeyCode::E); }, {true, true, false}},
        {[](ScriptedInput&) {}, {false, true, false}},
        {[](ScriptedInput& s) { s.KeyDown(KeyCode::E); }, {false, true, false}},  // no second press
        {[](ScriptedInput& s) { s.KeyUp(KeyCode::E); }, {false, false, true}},
        {[](ScriptedInput&) {}, {false, false, false}},
        // Pressed and released between two frames: both show in the same frame.
        {[](ScriptedInput& s) { s.KeyDown(KeyCode::E).KeyUp(KeyCode::E); }, {true, false, true}},
    };
    int i = 0;
    for (const auto& f : frames) {
        f.script(s);
        in.BeginFrame();
        KeyState got = Read(in, KeyCode::E);
        EXPECT_EQ(got.down, f.e.down) << "frame " << i;
        EXPECT_EQ(got.held, f.e.held) << "frame " << i;
        EXPECT_EQ(got.up, f.e.up) << "frame " << i;
        ++i;
    }
    // A key or button that does not exist reads as not pressed.
    EXPECT_FALSE(in.GetKey(KeyCode::None));
    EXPECT_FALSE(in.GetMouseButton(7));
}

TEST(InputTest, MouseTouchesAndAxes) {
    Input in;
    ScriptedInput s(in);
    s.MouseDown(1, {10, 20});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(1));
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_EQ(in.MousePosition(), (Vector2{10, 20}));
    // The move and the release position add up within the frame: x goes 10, 14, 15, and 5 pixels
    // give 0.5, while y goes from 20 to 21 and gives 0.1.
    s.MoveMouse({14, 20}).MouseUp(1, {15, 21});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonUp(1));
    EXPECT_NEAR(in.GetAxisRaw("Mouse X"), 0.5f, 1e-6f);
    EXPECT_NEAR(in.GetAxisRaw("Mouse Y"), 0.1f, 1e-6f);
    // With no new movement the axis falls back to zero instead of keeping the last delta.
    in.BeginFrame();
    EXPECT_EQ(in.GetAxisRaw("Mouse X"), 0.0f);

    // The first touch is mouse button 0; a second finger is only a touch.
    s.TouchDown(3, {100, 100});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    s.TouchDown(4, {300, 300}).TouchMove(3, {110, 100});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vector2{10, 0}));
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(in.MousePosition(), (Vector2{110, 100}));
    s.TouchUp(4, {300, 300});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Ended);
    // An ended touch still counts in the frame that reports its end and is gone in the next one.
    s.TouchUp(3, {120, 100});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.TouchCount(), 1);
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
    // An index past the touch count yields a default touch rather than a failure.
    EXPECT_EQ(in.GetTouch(5).fingerId, 0);

    struct AxisCase {
        std::vector<KeyCode> held;
        float h, v;
    };
    // Opposite keys cancel out, and two keys for the same direction do not add up: DownArrow with
    // S gives -1, not -2.
    const AxisCase axes[] = {
        {{}, 0, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::A, KeyCode::D}, 0, 0},
        {{KeyCode::LeftArrow, KeyCode::W}, -1, 1},
        {{KeyCode::DownArrow, KeyCode::S}, 0, -1},
    };
    for (const auto& c : axes) {
        Input fresh;
        ScriptedInput f(fresh);
        for (KeyCode k : c.held) f.KeyDown(k);
        fresh.BeginFrame();
        EXPECT_EQ(fresh.GetAxisRaw("Horizontal"), c.h);
        EXPECT_EQ(fresh.GetAxisRaw("Vertical"), c.v);
        EXPECT_EQ(fresh.GetAxisRaw("NoSuchAxis"), 0.0f);
    }

    // Focus lost releases everything held.
    Input held;
    ScriptedInput h(held);
    h.KeyDown(KeyCode::Q).MouseDown(0, {1, 1});
    held.BeginFrame();
    // The releases show up at the next BeginFrame as ordinary up edges, so code waiting for a key
    // up still gets one.
    held.ReleaseAll();
    held.BeginFrame();
    EXPECT_TRUE(held.GetKeyUp(KeyCode::Q));
    EXPECT_TRUE(held.GetMouseButtonUp(0));
}

TEST(InputTest, SdlEventsBecomeScreenInput) {
    Input in;
    in.SetScreenSize(1920, 1080);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_q;
    EXPECT_TRUE(TranslateSdlEvent(e, in));
    // The event is reused with another key, so Q and KeypadEnter both go down in the same frame.
    e.key.keysym.sym = SDLK_KP_ENTER;
    e.key.repeat = 0;
    TranslateSdlEvent(e, in);
    SDL_Event rep = e;
    rep.key.keysym.sym = SDLK_ESCAPE;
    rep.key.repeat = 1;  // repeats are not presses
    TranslateSdlEvent(rep, in);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 100;
    m.button.y = 80;  // window pixels from the top
    TranslateSdlEvent(m, in);
    SDL_Event synth = m;
    synth.button.button = SDL_BUTTON_RIGHT;
    synth.button.which = SDL_TOUCH_MOUSEID;  // made from a touch: dropped
    TranslateSdlEvent(synth, in);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 9;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    TranslateSdlEvent(f, in);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Only the quit event is expected to return false, which is how a caller learns that it should
    // stop.
    EXPECT_FALSE(TranslateSdlEvent(quit, in));
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Q));
    EXPECT_TRUE(in.GetKeyDown(KeyCode::KeypadEnter));
    EXPECT_FALSE(in.GetKey(KeyCode::Escape));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButton(1));
    ASSERT_EQ(in.TouchCount(), 1);
    // Finger positions are fractions measured from the top, while screen y counts from the bottom:
    // 0.5 * 1920 = 960 and (1 - 0.25) * 1080 = 810.
    EXPECT_EQ(in.GetTouch(0).position, (Vector2{960, 810}));
    EXPECT_EQ(FromSdlKey(SDLK_F13), KeyCode::None);
    EXPECT_EQ(FromSdlKey(SDLK_7), KeyCode::Alpha7);
}

TEST(InputTest, EngineBeginsTheInputFrame) {
    engine::Engine e;
    InputSystem::Install(e);
    // Installing twice must not begin two frames per Step, or the second would clear the key's
    // down edge before the check below reads it.
    InputSystem::Install(e);
    ScriptedInput s;  // the current engine's input
    s.KeyDown(KeyCode::Escape);
    EXPECT_FALSE(Input::Current().GetKeyDown(KeyCode::Escape));
    e.Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::Current().GetKeyDown(KeyCode::Escape));
    e.Step(1.0f / 60.0f);
    EXPECT_FALSE(Input::Current().GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::Current().GetKey(KeyCode::Escape));
}

}  // namespace
