#pragma once
// What a person does, put into the window's event queue for an engine under test: the SDL
// event pump joins the engine and an injector pushes real SDL events, which take effect at the
// next frame. Points are UI screen points (pixels from the bottom left, y up), turned into the
// window's points (from the top left, y down) for SDL.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Vector2.h"
#include "platform/input/Input.h"
#include "platform/input/SdlEventInjector.h"
#include "platform/input/SdlEventPump.h"

namespace testsupport {

class WindowInputKit {
public:
    explicit WindowInputKit(engine::Engine& e) : e_(e) { ready_ = input::SdlEventPump::Install(e); }

    bool Ready() const { return ready_; }
    input::SdlEventInjector& Window() { return window_; }

    // One frame of the engine (the pump reads the queue at its start).
    void Frame(float dt = 1.0f / 60) { e_.Step(dt); }

    int WindowY(engine::Vector2 p) const { return e_.Slot<input::Input>().ScreenHeight() - static_cast<int>(p.y); }
    void Move(engine::Vector2 p) { Expect(window_.MouseMove(static_cast<int>(p.x), WindowY(p))); }
    void Down(engine::Vector2 p, int button = 0) {
        Expect(window_.MouseButton(static_cast<int>(p.x), WindowY(p), button, true));
    }
    void Up(engine::Vector2 p, int button = 0) {
        Expect(window_.MouseButton(static_cast<int>(p.x), WindowY(p), button, false));
    }
    // Moves there in one frame, then presses and releases within the next one.
    void Click(engine::Vector2 p) {
        Move(p);
        Frame();
        Down(p);
        Up(p);
        Frame();
    }
    // Press, release a frame later.
    void SlowClick(engine::Vector2 p) {
        Move(p);
        Frame();
        Down(p);
        Frame();
        Up(p);
        Frame();
    }
    void KeyDown(const std::string& key) { Expect(window_.Key(key, true)); }
    void KeyUp(const std::string& key) { Expect(window_.Key(key, false)); }
    // Down in one frame, up in the next.
    void Tap(const std::string& key) {
        KeyDown(key);
        Frame();
        KeyUp(key);
        Frame();
    }
    // Holds Left Ctrl around a tap of the key.
    void Chord(const std::string& key) {
        KeyDown("Left Ctrl");
        Frame();
        Tap(key);
        KeyUp("Left Ctrl");
        Frame();
    }
    void Type(const std::string& text) {
        Expect(window_.Text(text));
        Frame();
    }

private:
    static void Expect(const std::string& error) { EXPECT_EQ(error, "") << "window event refused"; }
    engine::Engine& e_;
    input::SdlEventInjector window_;
    bool ready_ = false;
};

}  // namespace testsupport
