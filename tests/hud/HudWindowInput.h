#pragma once
// A person's mouse and keys for the HUD tests: SDL events are pushed into SDL's own event queue
// and, before every frame, drained through the same translation the client's window uses.
#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/ui/RectTransform.h"

namespace hudtest {

class WindowInput {
public:
    explicit WindowInput(engine::Engine& e) : e_(e) { SDL_InitSubSystem(SDL_INIT_EVENTS); }
    ~WindowInput() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // One frame: the queued window events reach the input first, as in the client.
    void Frame(float dt = 1.0f / 60) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) input::TranslateSdlEvent(ev, input::Input::Current());
        e_.Step(dt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // Screen point (pixels, y up) at the centre of a UI rect.
    static engine::Vector2 Centre(const engine::Transform& t) {
        const auto* rect = dynamic_cast<const ui::RectTransform*>(&t);
        if (!rect) return {};
        const auto c = rect->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }

    void MoveTo(engine::Vector2 p) {
        SDL_Event ev{};
        ev.type = SDL_MOUSEMOTION;
        ev.motion.x = X(p);
        ev.motion.y = Y(p);
        SDL_PushEvent(&ev);
        Frame();
    }
    void Button(engine::Vector2 p, bool down, uint8_t button = SDL_BUTTON_LEFT) {
        SDL_Event ev{};
        ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        ev.button.button = button;
        ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        ev.button.x = X(p);
        ev.button.y = Y(p);
        SDL_PushEvent(&ev);
    }
    // Move, press and release in one frame, as a quick click reaches the game.
    void Click(engine::Vector2 p) {
        MoveTo(p);
        Button(p, true);
        Button(p, false);
        Frame();
        Frame();
    }
    void Click(const engine::Transform& t) { Click(Centre(t)); }
    void Click(const engine::GameObject& o) { Click(o.GetTransform()); }

    void Key(SDL_Keycode key) {
        for (uint32_t type : {uint32_t{SDL_KEYDOWN}, uint32_t{SDL_KEYUP}}) {
            SDL_Event ev{};
            ev.type = type;
            ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            ev.key.keysym.sym = key;
            SDL_PushEvent(&ev);
            Frame();
        }
    }
    void Type(const std::string& text) {
        SDL_Event ev{};
        ev.type = SDL_TEXTINPUT;
        const size_t n = std::min(text.size(), sizeof ev.text.text - 1);
        text.copy(ev.text.text, n);
        ev.text.text[n] = '\0';
        SDL_PushEvent(&ev);
        Frame();
    }

private:
    static int X(engine::Vector2 p) { return static_cast<int>(p.x); }
    static int Y(engine::Vector2 p) { return input::Input::Current().ScreenHeight() - static_cast<int>(p.y); }

    engine::Engine& e_;
};

}  // namespace hudtest
