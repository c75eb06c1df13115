#pragma once

#include <array>
#include <bitset>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/input/KeyCode.h"

namespace input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    engine::Vector2 position;       // screen pixels, origin bottom-left, Y up
    engine::Vector2 deltaPosition;  // since the last frame
};

// One raw input happening, from SDL or a script.
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        MouseMove,
        Scroll,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Text,
        TextEditing
    };
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    int button = 0;  // mouse button: 0 left, 1 right, 2 middle
    int fingerId = 0;
    engine::Vector2 position;  // screen pixels, Y up
    engine::Vector2 delta;     // scroll
    std::string text;          // typed characters, or the composition being edited (UTF-8)
};

// Keyboard, mouse, touches and axes as seen during one frame. Events are queued at any time
// and take effect at the next BeginFrame, so a frame sees a stable state: "down" and "up" hold
// for exactly the frame in which they happened. The first touch also drives mouse button 0.
class Input {
public:
    static constexpr int kMouseButtons = 3;
    // "Mouse X" / "Mouse Y" are the pointer movement of the frame in pixels times this.
    static constexpr float kMouseAxisScale = 0.1f;

    // The input of the current engine (a default one when there is none).
    static Input& Current();

    void Queue(const InputEvent& e) { queued_.push_back(e); }
    // Starts a frame: clears the per-frame marks, then applies the queued events in order.
    void BeginFrame();

    bool GetKey(KeyCode k) const { return Valid(k) && held_[Index(k)]; }
    bool GetKeyDown(KeyCode k) const { return Valid(k) && down_[Index(k)]; }
    bool GetKeyUp(KeyCode k) const { return Valid(k) && up_[Index(k)]; }
    bool AnyKeyDown() const { return down_.any() || mouseDown_.any(); }

    bool GetMouseButton(int b) const { return ValidButton(b) && mouseHeld_[static_cast<size_t>(b)]; }
    bool GetMouseButtonDown(int b) const { return ValidButton(b) && mouseDown_[static_cast<size_t>(b)]; }
    bool GetMouseButtonUp(int b) const { return ValidButton(b) && mouseUp_[static_cast<size_t>(b)]; }
    engine::Vector2 MousePosition() const { return mousePosition_; }
    engine::Vector2 MouseDelta() const { return mouseDelta_; }
    engine::Vector2 ScrollDelta() const { return scrollDelta_; }
    // The characters typed during the frame (UTF-8), as the keyboard layout gives them.
    const std::string& InputString() const { return inputString_; }
    // Text an input method is composing and has not committed yet (empty when none).
    const std::string& CompositionString() const { return composition_; }

    // Text input is on while at least one owner (a focused text field, the open console) wants
    // it; the window starts and stops its text input through the listener.
    void BeginTextInput();
    void EndTextInput();
    bool IsTextInputActive() const { return textInputOwners_ > 0; }
    void SetTextInputListener(std::function<void(bool active)> listener) { textInputListener_ = std::move(listener); }

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // A copy of touch i, or a default touch when out of range.
    Touch GetTouch(int i) const;
    const std::vector<Touch>& Touches() const { return touches_; }

    // "Horizontal" and "Vertical": -1, 0 or 1 from A/D, W/S and the arrows; "Mouse X",
    // "Mouse Y": the pointer movement. Unknown names read 0.
    float GetAxisRaw(std::string_view name) const;
    float GetAxis(std::string_view name) const { return GetAxisRaw(name); }

    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    bool CursorVisible() const { return cursorVisible_; }
    void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
    // Held Control or Shift (either side).
    bool ControlHeld() const { return GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl); }
    bool ShiftHeld() const { return GetKey(KeyCode::LeftShift) || GetKey(KeyCode::RightShift); }
    bool simulateMouseWithTouches = true;

    // Releases everything held (focus lost), as up events of the next frame.
    void ReleaseAll();

private:
    static bool Valid(KeyCode k) { return k != KeyCode::None && k < KeyCode::Count; }
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    static bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }
    void Apply(const InputEvent& e);
    void Button(int b, bool down);
    void MoveMouse(engine::Vector2 p);

    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::bitset<kKeys> held_, down_, up_;
    std::bitset<kMouseButtons> mouseHeld_, mouseDown_, mouseUp_;
    engine::Vector2 mousePosition_, mouseDelta_, scrollDelta_;
    std::string inputString_;
    std::string composition_;
    int textInputOwners_ = 0;
    std::function<void(bool)> textInputListener_;
    std::vector<Touch> touches_;
    int mouseFinger_ = -1;  // the touch that drives button 0
    std::deque<InputEvent> queued_;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    bool cursorVisible_ = true;
};

}  // namespace input
