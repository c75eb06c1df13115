#pragma once
// The system clipboard of an engine: SDL's while SDL video runs on a real display driver,
// an in-process one otherwise (headless runs and tests).
#include <string>

namespace engine {
class Engine;
}

namespace clipboard {

void SetText(engine::Engine& engine, const std::string& text);
std::string GetText(engine::Engine& engine);
// True when the SDL clipboard is in use.
bool UsesSystemClipboard();

}  // namespace clipboard
