#pragma once
// A runtime library that plugs into the frame without the engine knowing it (tweens, HTTP poll,
// input poll, rendering, audio). Register with Engine::AddSystem; within a phase systems run by
// Order(), lower first, then by registration.
//
// Frame: EarlyFrame -> [fixed steps: main-thread fixed queue, OnFixedUpdate hooks, NextFixedStep
// routines, FixedStep] -> main-thread frame queue -> OnStart/OnUpdate hooks -> routines ->
// AfterUpdate -> OnLateUpdate hooks -> LateFrame -> Render -> EndOfFrame routines and
// OnEndOfFrame hooks -> EndOfFrame -> destruction of what was destroyed.
namespace engine {

class Engine;
class Scene;
enum class LoadSceneMode;

class System {
public:
    virtual ~System() = default;
    virtual int Order() const { return 0; }
    virtual void OnEarlyFrame(Engine&) {}   // input poll, HTTP poll
    virtual void OnFixedStep(Engine&) {}    // after each fixed step's hooks
    virtual void OnAfterUpdate(Engine&) {}  // tweens
    virtual void OnLateFrame(Engine&) {}
    virtual void OnRender(Engine&) {}
    virtual void OnEndOfFrame(Engine&) {}
    virtual void OnSceneLoaded(Engine&, Scene&, LoadSceneMode) {}
    // Before the scene's objects are destroyed.
    virtual void OnSceneUnloading(Engine&, Scene&) {}
    virtual void OnActiveSceneChanged(Engine&, Scene&) {}
    // Application quit, after the components' quit hooks, before everything is destroyed.
    virtual void OnQuit(Engine&) {}
};

}  // namespace engine
