#pragma once
// A behaviour attached to a GameObject. Override the hooks you need; the engine calls them:
//   OnCreate        once, when the object is first active (right after AddComponent, or after the
//                   template or scene that built it finished)
//   OnEnable        each time it becomes enabled and active in the hierarchy
//   OnStart         once, before its first per-frame hook
//   OnFixedUpdate   every fixed step (50 Hz of scaled time, numbered)
//   OnUpdate        every frame
//   OnLateUpdate    every frame after every OnUpdate and routine
//   OnEndOfFrame    every frame after rendering
//   OnDisable       when disabled, deactivated, or before destruction
//   OnDestroy       at the end of the frame in which it was destroyed (it is already dead for Ref)
//   OnApplicationQuit, OnApplicationFocusLost
// Only enabled components on active objects get the per-frame and fixed-step hooks. Order: scene
// order (persistent scene first, then load order), then creation order.
#include <string>
#include <vector>

#include "platform/engine/FrameHook.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Runs the routine up to its first co_await now; it is stopped when this component is
    // destroyed or its object deactivated. On an inactive object nothing runs and the handle is
    // empty (a warning is logged).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnEndOfFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocusLost() {}

private:
    friend class Engine;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    uint64_t order_ = 0;  // creation order
    bool enabled_ = true;
    bool created_ = false;          // OnCreate ran
    bool enabledNotified_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool destroyNotified_ = false;
    // The per-frame hooks (FrameHookBit) its type may override: the engine calls only those.
    uint8_t hooks_ = kAllFrameHooks;
};

}  // namespace engine
