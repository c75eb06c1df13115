#pragma once
// Makes an engine current on this thread for the scope's life, then restores the one that was:
// for a helper engine (a server's, in a test beside the client's) that must not stay current.

namespace engine {

class Engine;

class CurrentEngineScope {
public:
    explicit CurrentEngineScope(Engine* engine);
    ~CurrentEngineScope();
    CurrentEngineScope(const CurrentEngineScope&) = delete;
    CurrentEngineScope& operator=(const CurrentEngineScope&) = delete;

private:
    Engine* previous_;
};

}  // namespace engine
