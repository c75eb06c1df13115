#pragma once
// Test equipment: a person at the window. Events go into the window's SDL event queue, and the
// engine pumps them each frame as the client does, so clicks and keys take the client's own path.
#include <SDL2/SDL.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/SdlEventPump.h"
#include "platform/ui/RectTransform.h"

namespace testsupport {

class WindowInput {
public:
    WindowInput(engine::Engine& e, int width, int height) : e_(e), height_(height) {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input::SdlEventPump::Install(e);
        input::Input::Current().SetScreenSize(width, height);
    }
    ~WindowInput() {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // A left click at a UI point (pixels from the bottom-left corner): move, press, release.
    void Click(engine::Vector2 at) {
        Move(at);
        Frame();
        Button(SDL_MOUSEBUTTONDOWN, at);
        Frame();
        Button(SDL_MOUSEBUTTONUP, at);
        Frame();
    }
    // A click on the middle of an object's rect.
    bool Click(const engine::GameObject& g) {
        auto* rt = g.GetComponent<ui::RectTransform>();
        if (!rt) return false;
        auto c = rt->GetWorldCorners();
        Click({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        return true;
    }
    void Move(engine::Vector2 at) {
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = static_cast<int>(at.x);
        m.motion.y = height_ - static_cast<int>(at.y);
        SDL_PushEvent(&m);
    }
    // A key pressed and released.
    void Key(SDL_Keycode key) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = key;
        SDL_PushEvent(&k);
        Frame();
        k.type = SDL_KEYUP;
        SDL_PushEvent(&k);
        Frame();
    }
    void Frame() { e_.Step(1.0f / 60); }

private:
    void Button(Uint32 type, engine::Vector2 at) {
        SDL_Event b{};
        b.type = type;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        b.button.x = static_cast<int>(at.x);
        b.button.y = height_ - static_cast<int>(at.y);
        SDL_PushEvent(&b);
    }
    engine::Engine& e_;
    int height_;
};

}  // namespace testsupport
