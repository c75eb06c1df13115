/*
 * Builds SDL events from plain arguments and pushes them onto SDL's queue, from where the pump
 * polls them. Every public call first checks that the constructor opened the event subsystem, then
 * fills a zeroed event, addresses it to the window with keyboard focus and hands it to Push. Text
 * may take several events, the other calls one each.
 */
#include "platform/input/SdlEventInjector.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace input {

namespace {

// Gives 0 when no window has focus; FollowWindowSize then leaves the screen size as it is.
uint32_t FocusedWindow() {
    SDL_Window* w = SDL_GetKeyboardFocus();
    return w ? SDL_GetWindowID(w) : 0;
}

std::string Push(SDL_Event& event) {
    event.common.timestamp = SDL_GetTicks();
    // SDL returns 0 when an event filter drops the event, so only a negative result is reported as
    // an error.
    if (SDL_PushEvent(&event) < 0) return std::string("cannot queue the event: ") + SDL_GetError();
    return {};
}

// The longest prefix of `s` from `from` that fits `room` bytes without cutting a code point.
size_t Chunk(const std::string& s, size_t from, size_t room) {
    // With "aé" (three bytes) and room 2, the cut would fall on the second byte of é, so n drops
    // from 2 to 1 and é goes into the next piece.
    size_t n = std::min(room, s.size() - from);
    if (from + n < s.size())
        while (n > 0 && (static_cast<unsigned char>(s[from + n]) & 0xC0) == 0x80) --n;
    return n;
}

}  // namespace

// SDL counts subsystem starts, so the matching quit in the destructor gives up only this object's
// hold.
SdlEventInjector::SdlEventInjector() { ready_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0; }

SdlEventInjector::~SdlEventInjector() {
    if (ready_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

std::string SdlEventInjector::Key(const std::string& name, bool down) {
    if (!ready_) return "no event queue";
    std::string sdlName = name;
    std::replace(sdlName.begin(), sdlName.end(), '_', ' ');
    const SDL_Keycode key = SDL_GetKeyFromName(sdlName.c_str());
    if (key == SDLK_UNKNOWN) return "unknown key " + name;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = FocusedWindow();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = 0;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = KMOD_NONE;
    return Push(e);
}

std::string SdlEventInjector::MouseMove(int x, int y) {
    if (!ready_) return "no event queue";
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = FocusedWindow();
    e.motion.which = 0;
    e.motion.x = x;
    e.motion.y = y;
    return Push(e);
}

std::string SdlEventInjector::MouseButton(int x, int y, int button, bool down) {
    if (!ready_) return "no event queue";
    // The index is our button number. SDL counts middle before right, so the order here differs
    // from SDL's and must match Button() in SdlInput.cpp.
    static constexpr uint8_t kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    if (button < 0 || button > 2) return "no mouse button " + std::to_string(button);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = FocusedWindow();
    e.button.which = 0;
    e.button.button = kButtons[button];
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return Push(e);
}

std::string SdlEventInjector::Wheel(int dx, int dy) {
    if (!ready_) return "no event queue";
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = FocusedWindow();
    e.wheel.which = 0;
    e.wheel.x = dx;
    e.wheel.y = dy;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return Push(e);
}

std::string SdlEventInjector::Text(const std::string& utf8) {
    if (!ready_) return "no event queue";
    SDL_Event probe{};
    // One byte is kept back for the terminating zero, which the zeroed event already holds.
    const size_t room = sizeof probe.text.text - 1;
    for (size_t at = 0; at < utf8.size();) {
        const size_t n = Chunk(utf8, at, room);
        // Chunk gives 0 when continuation bytes fill the whole room. Without this return the loop
        // would never advance.
        if (n == 0) return "text is not UTF-8";
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = FocusedWindow();
        std::memcpy(e.text.text, utf8.data() + at, n);
        // When a later piece fails, the pieces pushed before it stay in the queue.
        if (std::string error = Push(e); !error.empty()) return error;
        at += n;
    }
    return {};
}

std::string SdlEventInjector::Composition(const std::string& utf8) {
    if (!ready_) return "no event queue";
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    e.edit.windowID = FocusedWindow();
    // A composition too long for SDL's field is cut at a code point, not split, since each editing
    // event stands for the whole composition.
    const size_t n = Chunk(utf8, 0, sizeof e.edit.text - 1);
    std::memcpy(e.edit.text, utf8.data(), n);
    e.edit.start = 0;
    e.edit.length = 0;
    return Push(e);
}

}  // namespace input
