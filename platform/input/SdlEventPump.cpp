/*
 * Drains SDL's event queue once per early frame, turning a quit into an engine request and passing
 * the rest to TranslateSdlEvent. Before polling it brings the window's text input and cursor in
 * line with Input.
 */
#include "platform/input/SdlEventPump.h"

#include <SDL2/SDL.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"

namespace input {

namespace {

bool VideoRunning() { return (SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) != 0; }

void SetWindowTextInput(bool on) {
    // Text input belongs to a window, so without the video subsystem the request is dropped.
    if (!VideoRunning()) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace

SdlEventPump::SdlEventPump() { ready_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0; }

SdlEventPump::~SdlEventPump() {
    if (ready_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool SdlEventPump::Install(engine::Engine& e) {
    // A repeated call reports whether the pump already installed is ready.
    if (auto* existing = e.GetSystem<SdlEventPump>()) return existing->Ready();
    auto pump = std::make_shared<SdlEventPump>();
    // Read before the move below, which leaves `pump` empty.
    const bool ready = pump->Ready();
    e.AddSystem(std::move(pump));
    return ready;
}

void SdlEventPump::OnEarlyFrame(engine::Engine& e) {
    if (!ready_) return;
    Input& in = e.Slot<Input>();
    if (!hooked_) {
        // SDL turns text input on with the video; it stays off until a field or the console wants it.
        hooked_ = true;
        SetWindowTextInput(in.IsTextInputActive());
        in.SetTextInputListener(SetWindowTextInput);
    }
    const int cursor = in.CursorVisible() ? 1 : 0;
    // The initial -1 matches neither 0 nor 1, so the first pass with video running sets the
    // cursor. Without video the remembered state stays untouched, and the setting is applied once
    // video runs.
    if (cursor != cursorShown_ && VideoRunning()) {
        SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
        cursorShown_ = cursor;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            e.RequestQuit();
            // Events behind the quit are still drained in this frame.
            continue;
        }
        TranslateSdlEvent(event, in);
    }
}

}  // namespace input
