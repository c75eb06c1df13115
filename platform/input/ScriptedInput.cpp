/*
 * Builds InputEvents from short calls and queues them straight into the target Input, without
 * going through SDL. Points are passed on as given, so they must already be in Input's own
 * coordinates, and every device call returns the object so that calls can be chained.
 */
#include "platform/input/ScriptedInput.h"

namespace input {

using K = InputEvent::Kind;

ScriptedInput& ScriptedInput::Push(K kind, KeyCode key, int button, int finger, engine::Vector2 p, engine::Vector2 d) {
    in_.Queue(InputEvent{kind, key, button, finger, p, d, {}});
    return *this;
}

// A key event carries the pointer position that Input reports at the moment of this call.
ScriptedInput& ScriptedInput::KeyDown(KeyCode k) { return Push(K::KeyDown, k, 0, 0, in_.MousePosition()); }
ScriptedInput& ScriptedInput::KeyUp(KeyCode k) { return Push(K::KeyUp, k, 0, 0, in_.MousePosition()); }
ScriptedInput& ScriptedInput::MoveMouse(engine::Vector2 p) { return Push(K::MouseMove, KeyCode::None, 0, 0, p); }
ScriptedInput& ScriptedInput::MouseDown(int b, engine::Vector2 p) { return Push(K::MouseDown, KeyCode::None, b, 0, p); }
ScriptedInput& ScriptedInput::MouseUp(int b, engine::Vector2 p) { return Push(K::MouseUp, KeyCode::None, b, 0, p); }
ScriptedInput& ScriptedInput::Scroll(engine::Vector2 d) { return Push(K::Scroll, KeyCode::None, 0, 0, {}, d); }
ScriptedInput& ScriptedInput::TouchDown(int f, engine::Vector2 p) { return Push(K::TouchDown, KeyCode::None, 0, f, p); }
ScriptedInput& ScriptedInput::TouchMove(int f, engine::Vector2 p) { return Push(K::TouchMove, KeyCode::None, 0, f, p); }
ScriptedInput& ScriptedInput::TouchUp(int f, engine::Vector2 p) { return Push(K::TouchUp, KeyCode::None, 0, f, p); }

// Builds the event by hand because Push leaves the text field empty.
ScriptedInput& ScriptedInput::Text(const std::string& typed) {
    InputEvent e;
    e.kind = K::Text;
    e.text = typed;
    in_.Queue(e);
    return *this;
}

}  // namespace input
