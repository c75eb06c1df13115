#pragma once

#include <string>

#include "platform/engine/Vector2.h"
#include "platform/input/Input.h"

namespace input {

// A device for tests: queues presses, clicks and touches into an Input; they take effect at the
// next frame the engine begins.
class ScriptedInput {
public:
    explicit ScriptedInput(Input& target = Input::Current()) : in_(target) {}

    ScriptedInput& KeyDown(KeyCode k);
    ScriptedInput& KeyUp(KeyCode k);
    ScriptedInput& MoveMouse(engine::Vector2 p);
    ScriptedInput& MouseDown(int button, engine::Vector2 p);
    ScriptedInput& MouseUp(int button, engine::Vector2 p);
    ScriptedInput& Scroll(engine::Vector2 delta);
    ScriptedInput& TouchDown(int finger, engine::Vector2 p);
    ScriptedInput& TouchMove(int finger, engine::Vector2 p);
    ScriptedInput& TouchUp(int finger, engine::Vector2 p);
    ScriptedInput& Text(const std::string& typed);

    Input& Target() { return in_; }

private:
    ScriptedInput& Push(InputEvent::Kind kind, KeyCode key, int button, int finger, engine::Vector2 p,
                        engine::Vector2 delta = {});
    Input& in_;
};

}  // namespace input
