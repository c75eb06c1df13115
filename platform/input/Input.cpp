/*
 * Collects queued input events and turns them into a state that holds for one frame. BeginFrame
 * clears the marks of the previous frame and then feeds the queue to Apply, which updates keys,
 * mouse, touches and text. Mouse events and the touch that stands in for the mouse share MoveMouse
 * and Button, so both give the same button marks and movement. ReleaseAll works through the queue
 * as well, and its effects show only after the next BeginFrame.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace input {

Input& Input::Current() {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) return e->Slot<Input>();
    // Shared by callers while no engine is current, so state set here outlasts a single call.
    static Input fallback;
    return fallback;
}

void Input::SetScreenSize(int width, int height) {
    // At least 1, so code dividing by the screen size does not meet a zero.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

Touch Input::GetTouch(int i) const {
    if (i < 0 || i >= TouchCount()) return {};
    return touches_[static_cast<size_t>(i)];
}

// Marks must be cleared before the queue is applied, or the new events would be lost. Held keys
// and buttons, the mouse position and the composition carry over.
void Input::BeginFrame() {
    down_.reset();
    up_.reset();
    mouseDown_.reset();
    mouseUp_.reset();
    mouseDelta_ = {};
    scrollDelta_ = {};
    inputString_.clear();
    // Touches that ended last frame are gone; the others rest until they move.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    while (!queued_.empty()) {
        InputEvent e = queued_.front();
        queued_.pop_front();
        Apply(e);
    }
}

// A press while already held sets no new down mark, and a release without a press sets no up mark.
// Press and release within one frame leave both marks set and the button not held.
void Input::Button(int b, bool down) {
    if (!ValidButton(b)) return;
    auto i = static_cast<size_t>(b);
    if (down) {
        if (!mouseHeld_[i]) mouseDown_[i] = true;
        mouseHeld_[i] = true;
    } else if (mouseHeld_[i]) {
        mouseHeld_[i] = false;
        mouseUp_[i] = true;
    }
}

void Input::MoveMouse(engine::Vector2 p) {
    // Movements add up over the frame: from x 10 to 13 and then to 11 gives a delta of 1.
    mouseDelta_ += p - mousePosition_;
    mousePosition_ = p;
}

void Input::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::Text:
            inputString_ += e.text;
            // Committed text replaces what was being composed.
            composition_.clear();
            break;
        case K::TextEditing:
            composition_ = e.text;
            break;
        case K::KeyDown:
            if (Valid(e.key)) {
                // Repeated key-down events while the key is held do not count as new presses.
                if (!held_[Index(e.key)]) down_[Index(e.key)] = true;
                held_[Index(e.key)] = true;
            }
            break;
        case K::KeyUp:
            if (Valid(e.key) && held_[Index(e.key)]) {
                held_[Index(e.key)] = false;
                up_[Index(e.key)] = true;
            }
            break;
        case K::MouseDown:
            // The pointer moves first, so the position already matches the click when the button
            // mark is set.
            MoveMouse(e.position);
            Button(e.button, true);
            break;
        case K::MouseUp:
            MoveMouse(e.position);
            Button(e.button, false);
            break;
        case K::MouseMove:
            MoveMouse(e.position);
            break;
        case K::Scroll:
            scrollDelta_ += e.delta;
            break;
        case K::TouchDown: {
            auto it = std::find_if(touches_.begin(), touches_.end(),
                                   [&](const Touch& t) { return t.fingerId == e.fingerId; });
            // A finger has one entry at most; if it lifts and lands again within a frame, the new
            // touch overwrites the ended one.
            if (it == touches_.end())
                touches_.push_back(Touch{e.fingerId, TouchPhase::Began, e.position, {}});
            else
                *it = Touch{e.fingerId, TouchPhase::Began, e.position, {}};
            // Only one finger drives the button at a time. When it lifts, fingers already down do
            // not take over; the next TouchDown does.
            if (simulateMouseWithTouches && mouseFinger_ < 0) {
                mouseFinger_ = e.fingerId;
                MoveMouse(e.position);
                Button(0, true);
            }
            break;
        }
        case K::TouchMove:
            for (auto& t : touches_)
                if (t.fingerId == e.fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
                    t.deltaPosition += e.position - t.position;
                    t.position = e.position;
                    // A touch that lands and moves in one frame stays Began, otherwise that frame
                    // would miss its start.
                    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                }
            if (simulateMouseWithTouches && mouseFinger_ == e.fingerId) MoveMouse(e.position);
            break;
        case K::TouchUp:
        case K::TouchCancel:
            for (auto& t : touches_)
                if (t.fingerId == e.fingerId) {
                    t.deltaPosition += e.position - t.position;
                    t.position = e.position;
                    // The touch stays in the list for this frame so its end can be seen; the next
                    // BeginFrame removes it.
                    t.phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                }
            if (simulateMouseWithTouches && mouseFinger_ == e.fingerId) {
                MoveMouse(e.position);
                Button(0, false);
                mouseFinger_ = -1;
            }
            break;
    }
}

void Input::BeginTextInput() {
    // The listener hears only the first owner arriving and the last one leaving, so nested owners
    // do not restart text input.
    if (++textInputOwners_ == 1 && textInputListener_) textInputListener_(true);
}

void Input::EndTextInput() {
    // A surplus call is ignored, which keeps the count from going negative.
    if (textInputOwners_ == 0) return;
    if (--textInputOwners_ == 0) {
        composition_.clear();
        if (textInputListener_) textInputListener_(false);
    }
}

float Input::GetAxisRaw(std::string_view name) const {
    auto pair = [&](KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
        float v = 0.0f;
        if (GetKey(pos1) || GetKey(pos2)) v += 1.0f;
        // Opposite keys cancel out: A with D gives 0, while A with the left arrow still gives -1.
        if (GetKey(neg1) || GetKey(neg2)) v -= 1.0f;
        return v;
    };
    if (name == "Horizontal") return pair(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (name == "Vertical") return pair(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
    if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisScale;
    if (name == "Mouse ScrollWheel") return scrollDelta_.y;
    return 0.0f;
}

// Nothing changes until the next BeginFrame. If a touch holds button 0, the queued MouseUp
// releases it first and the later TouchCancel finds it already up, so there is a single release.
void Input::ReleaseAll() {
    for (size_t i = 0; i < kKeys; ++i)
        if (held_[i]) Queue(InputEvent{InputEvent::Kind::KeyUp, static_cast<KeyCode>(i), 0, 0, mousePosition_, {}, {}});
    for (int b = 0; b < kMouseButtons; ++b)
        if (mouseHeld_[static_cast<size_t>(b)])
            Queue(InputEvent{InputEvent::Kind::MouseUp, KeyCode::None, b, 0, mousePosition_, {}, {}});
    for (const auto& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            Queue(InputEvent{InputEvent::Kind::TouchCancel, KeyCode::None, 0, t.fingerId, t.position, {}, {}});
}

}  // namespace input
