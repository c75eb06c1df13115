#pragma once
// What a program is told when nothing can be drawn: the window's OpenGL ES 3.0 context cannot be
// had, the GL driver fails (an X error included), or headless there is no EGL device. The first
// failure is kept with a short message saying what is missing; the handler hears it once.
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace render {

struct DrawFailure {
    // Called once, on the main thread, with the message and what the driver or SDL said.
    std::function<void(const std::string& message, const std::string& detail)> handler;
    // The first failure's message ("this computer cannot draw the game: it needs OpenGL ES 3.0")
    // and its detail; empty while drawing works.
    std::string message, detail;

    static DrawFailure& Of(engine::Engine& engine);
    // Keeps the failure (the first only) and tells the handler of the current engine.
    static void Report(const std::string& message, const std::string& detail);
};

}  // namespace render
