#pragma once
// Base of every service: struct MyService : Singleton<MyService> { void OnInit() override; };
//
// Instance() returns the cached instance; else adopts a T found in the loaded scenes (inactive
// ones too; neither initialised nor kept across scene loads); else creates one on a new object
// named after T ("ZeltLoginSdk.LoginService"), keeps it across scene loads and runs Init() (once,
// then OnInit()). Once the application quits, or the instance is destroyed, T reads as absent:
// Instance() is nullptr and HasInstance() false for the rest of the engine's life (the process,
// in the client). HasInstance() creates nothing and is true before first use.
// State is kept per engine (Engine::Slot), so each test's engine starts fresh.
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

namespace singleton_detail {
// T's full name, "::" written as "." .
std::string TypeName(const std::type_info& type);
}  // namespace singleton_detail

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        if (!e || e->IsQuitting()) return nullptr;
        SingletonState& s = e->Slot<SingletonState>();
        if (s.applicationIsQuitting) return nullptr;
        if (!s.instance.WasSet()) {
            if (T* found = e->FindObjectOfType<T>(true)) s.instance = found;
        } else if (!s.instance) {
            // Destroyed this frame: its destruction hook will set the flag.
            return nullptr;
        }
        if (!s.instance) {
            engine::GameObject* go = e->CreateObject(singleton_detail::TypeName(typeid(T)));
            go->KeepAcrossSceneLoads();
            T* created = go->AddComponent<T>();
            s.instance = created;
            static_cast<Singleton*>(created)->Init();
        }
        return s.instance.Get();
    }

    static bool HasInstance() {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        if (!e || e->IsQuitting()) return false;
        return !e->Slot<SingletonState>().applicationIsQuitting;
    }

    virtual void Init() {
        if (HasInitialized()) return;
        hasInitialized_ = true;
        engine::Engine& e = GetEngine();
        SingletonState& s = e.Slot<SingletonState>();
        if (!s.quitSubscribed) {
            s.quitSubscribed = true;
            e.AddQuittingListener([&e] { e.Slot<SingletonState>().applicationIsQuitting = true; });
        }
        OnInit();
    }
    virtual void OnInit() {}
    virtual bool HasInitialized() const { return hasInitialized_; }

protected:
    // Overrides call the base first.
    void OnDestroy() override { GetEngine().template Slot<SingletonState>().applicationIsQuitting = true; }
    void OnApplicationQuit() override {}
    void OnUpdate() override {}

private:
    struct SingletonState {
        engine::Ref<T> instance;
        bool applicationIsQuitting = false;
        bool quitSubscribed = false;
    };
    bool hasInitialized_ = false;
};
