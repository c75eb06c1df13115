#pragma once
// Builds the client in an engine from its options and runs it.
#include <functional>

#include "app/CommandLine.h"
#include "platform/engine/Engine.h"

class ClientDirector;

class ClientMain {
public:
    static engine::EngineConfig EngineConfigFor(const ClientOptions& options);
    // Everything but the loop: service settings, the renderer (unless `render` is false), scenes
    // and templates, the director, and the load of the first scene. Returns the director.
    static ClientDirector* Boot(engine::Engine& engine, const ClientOptions& options, bool render = true,
                                std::function<double()> sinceStart = {});
    // The real-time loop until a quit; returns the process exit code.
    static int Run(const ClientOptions& options, std::function<double()> sinceStart);
};
