/*
 * Stores and fetches clipboard text, choosing on each call between SDL's clipboard and a copy kept
 * in the engine. SetText writes the engine's copy in both cases, while GetText reads only the one
 * in use.
 */
#include "platform/clipboard/Clipboard.h"

#include <SDL.h>

#include <cstring>

#include "platform/engine/Engine.h"

namespace clipboard {

namespace {
struct InProcess {
    std::string text;
};
}  // namespace

bool UsesSystemClipboard() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    return std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

void SetText(engine::Engine& engine, const std::string& text) {
    engine.Slot<InProcess>().text = text;
    if (UsesSystemClipboard()) SDL_SetClipboardText(text.c_str());
}

std::string GetText(engine::Engine& engine) {
    if (UsesSystemClipboard()) {
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        // The caller owns the text SDL returns, and SDL_free accepts null.
        SDL_free(t);
        return out;
    }
    return engine.Slot<InProcess>().text;
}

}  // namespace clipboard
