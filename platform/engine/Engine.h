#pragma once
// The runtime: scenes, objects, the frame loop, routines, time, templates, resources,
// preferences, random, the main-thread queue and the systems of the platform libraries.
//
// One engine is current per thread (Engine::Current(); CurrentEngineScope switches it for a
// scope): the client's code reaches the running engine through it; nothing else is global. Tests create one on the stack, drive it with
// Step(dt) and let it go out of scope (which runs the application quit and frees everything).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/System.h"
#include "platform/engine/Time.h"

namespace engine {

namespace detail {
struct RoutineTask;
}

// The resources folder of the checkout the program was built from.
std::string DefaultResourceRoot();

struct EngineConfig {
    std::string resourceRoot = DefaultResourceRoot();
    // "" keeps preferences in memory.
    std::string preferencesPath;
    float fixedDeltaTime = 0.02f;
    // Longest game-time step one frame may advance.
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = 60;
    // 0 seeds the random source from the CSPRNG.
    uint64_t randomSeed = 0;
    bool developmentBuild = true;
    std::string firstSceneName = "Untitled";
};

class Engine {
public:
    // Builds a template's content under root (root is created by the engine, named after the last
    // segment of the path, and placed under the parent given to Instantiate).
    using TemplateBuilder = std::function<void(GameObject& root)>;
    // Fills a newly created scene.
    using SceneBuilder = std::function<void(Scene& scene)>;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();  // throws std::logic_error when there is none
    static Engine* CurrentOrNull();
    static bool HasCurrent() { return CurrentOrNull() != nullptr; }

    // ---- loop
    // One frame of dt seconds of real time.
    void Step(float dt);
    void StepFrames(int frames, float dt = 1.0f / 60.0f);
    // Real-time loop at the target frame rate until RequestQuit (or shouldContinue false), then
    // Quit().
    void Run(std::function<bool()> shouldContinue = {});
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Application quit: OnApplicationQuit hooks, the quitting listeners, systems' OnQuit, then
    // every scene is destroyed. Idempotent; the destructor calls it. Inside a frame it waits for
    // the end of the frame.
    void Quit();
    // True once the quitting notification went out (after the OnApplicationQuit hooks).
    bool IsQuitting() const { return quitting_; }
    void FocusLost();
    bool InFrame() const { return inFrame_; }

    // ---- time
    const Time& GetTime() const { return time_; }
    void SetTimeScale(float scale);
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Monotonic seconds; replaceable so tests run stopwatches on a fake clock.
    double ClockNow() const { return clock_(); }
    std::function<double()> Clock() const { return clock_; }
    void SetClock(std::function<double()> secondsNow);
    bool IsDevelopmentBuild() const { return config_.developmentBuild; }

    // ---- objects
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Marks a GameObject (with its children and components) or a component dead now; hooks
    // OnDisable/OnDestroy and freeing follow at the end of the frame. A Transform cannot be
    // destroyed alone (destroy its object). Destroying a dead object does nothing.
    void Destroy(Object* object);
    // Destroys after delaySeconds of game time.
    void Destroy(Object* object, float delaySeconds);
    // First object (active only) whose name, or path from a root ("Canvas/Panel"), matches.
    GameObject* Find(std::string_view nameOrPath) const;
    // First component of type T across loaded scenes in scene order, depth-first.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitAll(includeInactive, [&](const GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitAll(includeInactive, [&](const GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }

    // ---- scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Takes effect at the start of the next frame. Single unloads every loaded scene except the
    // persistent one and makes the new scene active. An unknown name fails the operation.
    std::shared_ptr<SceneOperation> LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneOperation> UnloadScene(std::string name);
    // An empty scene, loaded additively at once.
    Scene& CreateScene(std::string name);
    Scene& ActiveScene() const { return *active_; }
    bool SetActiveScene(Scene& scene);
    Scene& PersistentScene() const { return *persistent_; }
    // Loaded scenes in update order: persistent first, then by load order.
    std::vector<Scene*> LoadedScenes() const;
    Scene* GetSceneByName(std::string_view name) const;

    // ---- templates
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    // nullptr (with an error logged) for an unknown path. Hooks of the new objects run after the
    // builder returned, so the builder's field values are in place by OnCreate.
    GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    template <class T>
    T* Instantiate(std::string_view path, Transform* parent = nullptr) {
        GameObject* g = Instantiate(path, parent);
        return g ? g->GetComponent<T>() : nullptr;
    }
    // Runs fn with hooks held back, then delivers OnCreate/OnEnable to what it created (scene
    // builders and templates use this; code building a tree by hand may too).
    void Build(const std::function<void()>& fn);

    // ---- services of the runtime
    Resources& GetResources() { return resources_; }
    Preferences& GetPreferences() { return *preferences_; }
    Random& GetRandom() { return random_; }
    const std::shared_ptr<MainThreadQueue>& MainThread() const { return mainThread_; }

    // ---- systems and notifications
    void AddSystem(std::shared_ptr<System> system);
    void RemoveSystem(System* system);
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // Runs once when the application quits. Returns an id for RemoveQuittingListener.
    int AddQuittingListener(std::function<void()> fn);
    void RemoveQuittingListener(int id);

    // Per-engine state keyed by type (created on first use, freed with the engine): what would
    // otherwise be static (a service's instance slot) lives here.
    template <class T>
    T& Slot() {
        auto& p = slots_[std::type_index(typeid(T))];
        if (!p) p = std::shared_ptr<void>(new T(), [](void* v) { delete static_cast<T*>(v); });
        return *static_cast<T*>(p.get());
    }

    // ---- routines (Component::StartRoutine forwards here)
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutines(const Component& owner);
    size_t RunningRoutineCount() const;

    // Changes whenever an object's parent or place among its siblings changes (walks that keep
    // what they found in a hierarchy check it).
    uint64_t StructureEpoch() const { return structureEpoch_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend void detail::RegisterWait(Routine::Handle, WaitKind, double, std::function<bool()>);
    struct PendingScene;
    struct DelayedDestroy {
        std::shared_ptr<ObjectState> state;
        Object* object;
        double at;
    };

    template <class F>
    void VisitAll(bool includeInactive, F&& visit) const {
        for (Scene* s : LoadedScenes())
            for (GameObject* root : s->roots_)
                if (!root->VisitDepthFirst(includeInactive, visit)) return;
    }

    // lifecycle plumbing
    void Register(Component& c);
    void DeliverCreate(Component& c);
    void NotifyActivation(GameObject& g);  // after activeSelf changed or creation
    // Changes whenever an object's activeSelf or parent changes: cached activity is stale.
    uint64_t hierarchyEpoch_ = 1;
    // Any transform's pose changed: kept world maps are stale.
    uint64_t poseEpoch_ = 1;
    uint64_t structureEpoch_ = 1;
    // Changes whenever a component is added, created or has its enabled flag changed: with
    // hierarchyEpoch_, whatever may let a component start.
    uint64_t componentEpoch_ = 1;
    // Both epochs as the last start pass began: what it left unstarted cannot start until one of
    // them moves on.
    uint64_t startPassHierarchy_ = 0;
    uint64_t startPassComponents_ = 0;
    void NotifyEnabledChanged(Component& c);
    void MarkDead(GameObject& g);
    void MarkDead(Component& c);
    void MoveToScene(GameObject& root, Scene& to);
    void DetachRoot(GameObject& g);
    void AttachRoot(GameObject& g, Scene& scene, int index = -1);
    void FlushDestroyed();
    void StartPass();
    void MoveSubtree(GameObject& top, Scene& to);
    void DoQuit();
    void Reparent(Transform& t, Transform* parent, bool worldPositionStays);
    void RetireTransform(Transform& old);
    void Resume(const std::shared_ptr<detail::RoutineTask>& task);
    void StopTask(detail::RoutineTask& task);
    template <class Fn>
    void Call(Component& c, const char* hook, Fn&& fn);
    void ApplyPendingScenes();
    void UnloadNow(Scene& s);
    Scene& NewScene(std::string name);
    void RunFixedSteps();
    void ResumeRoutines(WaitKind phase);
    void RunHook(FrameHook hook);
    // A scene's component lists (Scene::components_, hooked_, unstarted_), each in creation order.
    void ListComponent(Scene& scene, Component& c);
    void MoveListed(Component& c, Scene& from, Scene& to);
    void CompactRoutines();
    void RunSystems(void (System::*phase)(Engine&));

    EngineConfig config_;
    Time time_;
    int targetFrameRate_;
    std::function<double()> clock_;
    Resources resources_;
    std::unique_ptr<Preferences> preferences_;
    Random random_;
    std::shared_ptr<MainThreadQueue> mainThread_;

    std::vector<std::unique_ptr<Scene>> scenes_;  // [0] persistent
    Scene* persistent_ = nullptr;
    Scene* active_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<std::unique_ptr<Scene>> unloadedScenes_;  // freed at end of frame
    std::unordered_map<std::string, SceneBuilder> sceneBuilders_;
    std::vector<std::unique_ptr<PendingScene>> pendingScenes_;
    std::unordered_map<std::string, TemplateBuilder> templates_;

    uint64_t nextComponentOrder_ = 1;
    int buildDepth_ = 0;
    std::vector<Ref<Component>> heldBack_;
    std::vector<Component*> snapshot_;  // the components a hook or start pass walks
    std::vector<Object*> pendingDead_;
    int64_t endPhases_ = 0;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<std::shared_ptr<detail::RoutineTask>> routines_;
    detail::RoutineTask* runningTask_ = nullptr;

    std::vector<std::shared_ptr<System>> systems_;
    std::vector<std::pair<int, std::function<void()>>> quittingListeners_;
    int nextListenerId_ = 1;
    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;

    bool inFrame_ = false;
    bool quitting_ = false;
    bool quitStarted_ = false;
    bool pendingQuit_ = false;
    bool quitDone_ = false;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
