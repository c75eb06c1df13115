/*
 * Translates single SDL events into InputEvents and queues them in an Input. Keys and buttons go
 * through fixed mappings, and positions are converted to a bottom-left origin using the Input's
 * screen size, which must therefore be current before a point is computed. Focus loss and size
 * changes act on the Input directly instead of being queued.
 */
#include "platform/input/SdlInput.h"

#include <SDL2/SDL_touch.h>

#include <cstring>

namespace input {

KeyCode FromSdlKey(SDL_Keycode key) {
    // SDL's letter codes are consecutive, as are ours: SDLK_c lies 2 past SDLK_a, and A is 1, so
    // the result is 3, which is C. Digits and function keys work the same way.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        default:
            return KeyCode::None;
    }
}

namespace {

// Inverse of the table in SdlEventInjector::MouseButton. Other buttons, such as the side ones,
// give -1 and are dropped by the caller.
int Button(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// A window opened at another size than the default reports no resize: pointer events take the
// size of the window they come from.
void FollowWindowSize(Input& into, Uint32 windowId) {
    // An event without a window, or whose window is gone, keeps the size already set.
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The comparison avoids setting the same size again on every pointer event, and an empty size
    // is never passed on.
    if (width > 0 && height > 0 && (width != into.ScreenWidth() || height != into.ScreenHeight()))
        into.SetScreenSize(width, height);
}

// Flips y against the current height: at height 720, y 100 becomes 620.
engine::Vector2 Screen(const Input& in, int x, int y) {
    return {static_cast<float>(x), static_cast<float>(in.ScreenHeight() - y)};
}

// SDL gives finger positions as fractions of the window, normally 0 to 1. On a 1280 by 720 screen,
// (0.25, 0.25) becomes (320, 540).
engine::Vector2 TouchPoint(const Input& in, float nx, float ny) {
    return {nx * static_cast<float>(in.ScreenWidth()), (1.0f - ny) * static_cast<float>(in.ScreenHeight())};
}

// SDL's finger ids are 64 bits wide; keeping the low 31 bits gives an int that is never negative.
int Finger(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }

}  // namespace

// True means the event was recognised as input, even when it was dropped and nothing was queued.
bool TranslateSdlEvent(const SDL_Event& event, Input& into) {
    using K = InputEvent::Kind;
    InputEvent e;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return true;
            e.kind = event.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            e.key = FromSdlKey(event.key.keysym.sym);
            // An unmapped key still counts as handled, but queues nothing.
            if (e.key == KeyCode::None) return true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            e.kind = event.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
            e.button = Button(event.button.button);
            if (e.button < 0) return true;
            // Must come before Screen(), which flips y with the height set here; a stale height
            // would shift the point vertically.
            FollowWindowSize(into, event.button.windowID);
            e.position = Screen(into, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            e.kind = K::MouseMove;
            FollowWindowSize(into, event.motion.windowID);
            e.position = Screen(into, event.motion.x, event.motion.y);
            break;
        case SDL_TEXTINPUT:
            e.kind = K::Text;
            // The length is bounded by the field's size, so reading stops there even if no zero
            // ends the text.
            e.text.assign(event.text.text, strnlen(event.text.text, sizeof event.text.text));
            break;
        case SDL_TEXTEDITING:
            e.kind = K::TextEditing;
            e.text.assign(event.edit.text, strnlen(event.edit.text, sizeof event.edit.text));
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            e.kind = K::Scroll;
            // A wheel event carries amounts, not a point, so the y flip does not apply.
            e.delta = {static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)};
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            e.kind =
                event.type == SDL_FINGERDOWN ? K::TouchDown : (event.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove);
            e.fingerId = Finger(event.tfinger.fingerId);
            e.position = TouchPoint(into, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The up events for keys or buttons still held may go to another window, so the
                // release does not wait for them.
                into.ReleaseAll();
                return true;
            }
            // SDL sends this for resizes by the user and by the program alike; data1 is the width
            // and data2 the height.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                into.SetScreenSize(event.window.data1, event.window.data2);
                return true;
            }
            return false;
        default:
            return false;
    }
    into.Queue(e);
    return true;
}

}  // namespace input
