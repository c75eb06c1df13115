/*
 * Drives one HttpClient per engine from the early frame step; quitting replaces the client with a
 * fresh one.
 */
#include "platform/web/HttpSystem.h"

#include "platform/engine/Engine.h"

namespace web {

void HttpSystem::OnEarlyFrame(engine::Engine&) { client_->Poll(0); }

void HttpSystem::OnQuit(engine::Engine&) { client_ = std::make_unique<HttpClient>(); }

HttpClient& HttpSystem::Of(engine::Engine& engine) {
    if (auto* system = engine.GetSystem<HttpSystem>()) return system->Client();
    auto system = std::make_shared<HttpSystem>();
    // The client lives on the heap, so this reference outlasts the move.
    HttpClient& client = system->Client();
    engine.AddSystem(std::move(system));
    return client;
}

}  // namespace web
