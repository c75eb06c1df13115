/*
 * Writes each reported failure to the log, then stores it in the current engine's slot unless one
 * with a message is already there.
 */
#include "platform/render/DrawFailure.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace render {

DrawFailure& DrawFailure::Of(engine::Engine& engine) { return engine.Slot<DrawFailure>(); }

void DrawFailure::Report(const std::string& message, const std::string& detail) {
    engine::Log::Error("render: " + message + " (" + detail + ")");
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    DrawFailure& failure = Of(*e);
    if (!failure.message.empty()) return;
    // Stored before the handler runs, so a Report made from inside the handler is just logged.
    failure.message = message;
    failure.detail = detail;
    if (failure.handler) failure.handler(message, detail);
}

}  // namespace render
