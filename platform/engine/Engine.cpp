/*
 * Drives a game engine's life on one thread: Step runs a frame as a fixed sequence of phases, and
 * Run repeats it against a clock until something asks to quit. Objects belong to scenes, and each
 * scene keeps component lists sorted by creation order, from which the hook passes take a snapshot
 * before calling out. Creation hooks can be held back by Build until a whole scene or template
 * stands. Destruction first marks things dead and frees them in FlushDestroyed at the end of the
 * frame, so raw pointers taken during a frame stay usable. Scene loads, delayed destroys and
 * mid-frame quits are likewise queued for fixed points of Step.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/CurrentEngineScope.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/RoutineTask.h"
#include "platform/engine/SecureRandom.h"
#include "platform/engine/Stopwatch.h"

namespace engine {

std::string DefaultResourceRoot() { return CLIENT_RESOURCE_DIR; }

namespace {
// Each thread has its own current engine: a server thread may run one beside the client's.
thread_local Engine* current = nullptr;

// Zero means no seed was configured, so such a run draws a random one and cannot be repeated from
// its configuration.
uint64_t SeedFrom(uint64_t configured) { return configured != 0 ? configured : SecureRandom::UInt64(); }

bool IsTransform(const Component& c) { return dynamic_cast<const Transform*>(&c) != nullptr; }

// The list must already be sorted by orderOf. The insert goes after equal keys: with orders 3, 7
// and 9, a component of order 8 lands before 9.
void InsertOrdered(std::vector<Component*>& list, Component* c, uint64_t (*orderOf)(const Component*)) {
    auto it = std::upper_bound(list.begin(), list.end(), c,
                               [&](const Component* a, const Component* b) { return orderOf(a) < orderOf(b); });
    list.insert(it, c);
}
}  // namespace

// A load or unload request waiting for ApplyPendingScenes. The caller holds the same op and learns
// the outcome through it; mode has no meaning when unload is set.
struct Engine::PendingScene {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    std::shared_ptr<SceneOperation> op;
};

// Keeps one failing hook from ending the frame for the others. The component may destroy itself
// inside fn and still be named in the log, because destruction only marks it and the memory is
// released later by FlushDestroyed.
template <class Fn>
void Engine::Call(Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Error, std::string("Exception in ") + hook + " of \"" + c.Name() + "\": " + e.what(), &c);
    } catch (...) {
        Log::Write(LogLevel::Error, std::string("Exception in ") + hook + " of \"" + c.Name() + "\"", &c);
    }
}

// ---------------------------------------------------------------- construction

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      targetFrameRate_(config_.targetFrameRate),
      clock_(&Stopwatch::MonotonicSeconds),
      resources_(config_.resourceRoot),
      random_(SeedFrom(config_.randomSeed)),
      mainThread_(std::make_shared<MainThreadQueue>()) {
    // Zero, negative and NaN settings all fail the comparison and take the default. A fixed step
    // of zero would keep the loop in RunFixedSteps from ending.
    time_.fixedDeltaTime_ = config_.fixedDeltaTime > 0.0f ? config_.fixedDeltaTime : 0.02f;
    time_.maximumDeltaTime_ = config_.maximumDeltaTime > 0.0f ? config_.maximumDeltaTime : 1.0f / 3.0f;
    auto prefs = Preferences::Open(config_.preferencesPath);
    if (!prefs) {
        Log::Error(prefs.Error() + " (preferences are kept in memory for this run)");
        prefs = Preferences::Open("");
    }
    preferences_ = std::move(prefs).Value();
    // Pushed first so that it leads the scene order on which hook passes and lookups rely.
    scenes_.push_back(std::unique_ptr<Scene>(new Scene("Persistent", nextSceneHandle_++, true)));
    persistent_ = scenes_.back().get();
    // CreateObject puts parentless objects into *active_, so an active scene has to exist before
    // anyone can use the engine.
    active_ = &NewScene(config_.firstSceneName);
    previous_ = current;
    current = this;
}

// Quit goes first because its hooks and system callbacks still need the scenes and systems
// released below; after an earlier quit it does nothing. The previous engine becomes current again
// only if this one still is, which leaves any other current engine in place.
Engine::~Engine() {
    Quit();
    routines_.clear();
    scenes_.clear();
    unloadedScenes_.clear();
    systems_.clear();
    slots_.clear();
    if (current == this) current = previous_;
}

// The pointer is per thread, so a thread on which no engine was made current gets the exception
// even while an engine runs on another.
Engine& Engine::Current() {
    if (!current) throw std::logic_error("No engine is running");
    return *current;
}

Engine* Engine::CurrentOrNull() { return current; }

// Scopes must end in reverse order of their start and on the thread that opened them, since both
// ends write that thread's pointer. A null engine is accepted and leaves the thread without a
// current one for the scope.
CurrentEngineScope::CurrentEngineScope(Engine* engine) : previous_(current) { current = engine; }

CurrentEngineScope::~CurrentEngineScope() { current = previous_; }

// Appending makes load order the scene order. The returned reference survives later growth of
// scenes_ because the vector holds pointers to separately allocated scenes.
Scene& Engine::NewScene(std::string name) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), nextSceneHandle_++, false)));
    return *scenes_.back();
}

// ---------------------------------------------------------------- loop

void Engine::SetClock(std::function<double()> secondsNow) {
    // An empty function brings back the monotonic clock, so clock_ stays callable.
    clock_ = secondsNow ? std::move(secondsNow) : std::function<double()>(&Stopwatch::MonotonicSeconds);
}

// Negative scales become 0, which pauses: scaled time and fixed steps stand still while OnUpdate
// and waits on real seconds go on.
void Engine::SetTimeScale(float scale) { time_.timeScale_ = scale < 0.0f ? 0.0f : scale; }

// Runs one frame. A call from inside a frame, or after quitting has begun, returns at once; this
// also keeps snapshot_ from being refilled while a pass is walking it.
void Engine::Step(float dt) {
    if (quitStarted_ || inFrame_) return;
    // Written as a negated comparison so that NaN becomes zero along with negative values.
    if (!(dt >= 0.0f)) dt = 0.0f;
    inFrame_ = true;
    time_.unscaledDeltaTime_ = dt;
    time_.unscaledTime_ += dt;
    // The cap applies before the scale and to scaled time alone. With dt 1.0, a cap of 0.25 and a
    // scale of 2, deltaTime is 0.5 while unscaled time advances by the full 1.0.
    time_.deltaTime_ = std::min(dt, time_.maximumDeltaTime_) * time_.timeScale_;
    time_.time_ += time_.deltaTime_;
    time_.frameCount_++;

    if (!delayedDestroys_.empty()) {
        // The list is moved out because entries not yet due are pushed back into it during the
        // loop. Liveness is read through the stored state before d.object is touched, as the
        // object may have been freed since the request.
        auto due = std::move(delayedDestroys_);
        delayedDestroys_.clear();
        for (auto& d : due) {
            if (!d.state->alive) continue;
            if (d.at <= time_.time_)
                Destroy(d.object);
            else
                delayedDestroys_.push_back(d);
        }
    }
    // Scenes change before any hook pass of the frame, so the objects of a newly loaded scene can
    // receive OnStart and their first OnUpdate in this same frame.
    ApplyPendingScenes();
    RunSystems(&System::OnEarlyFrame);
    // Runs ahead of the fixed steps so that OnStart precedes a component's first OnFixedUpdate.
    StartPass();
    RunFixedSteps();
    mainThread_->DrainFrame();
    // A second pass picks up components added by fixed steps or queued main-thread work, which
    // would otherwise miss this frame's OnUpdate.
    StartPass();
    RunHook(FrameHook::Update);
    ResumeRoutines(WaitKind::NextFrame);
    RunSystems(&System::OnAfterUpdate);
    RunHook(FrameHook::LateUpdate);
    RunSystems(&System::OnLateFrame);
    RunSystems(&System::OnRender);
    // Raised before the resume so that a wait registered earlier in this frame counts as passed,
    // while a routine that waits again during this phase records the new number and sleeps until
    // the next frame.
    endPhases_++;
    ResumeRoutines(WaitKind::EndOfFrame);
    RunHook(FrameHook::EndOfFrame);
    RunSystems(&System::OnEndOfFrame);
    // Memory is freed here, after the last pass, because the passes hold raw component pointers.
    FlushDestroyed();
    inFrame_ = false;
    // Carries out a quit requested during the frame; inFrame_ must be cleared first or Quit would
    // merely postpone itself again.
    if (quitRequested_ && !quitStarted_ && pendingQuit_) Quit();
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

// Each delta runs from one frame start to the next, so the sleep is part of it and the first is
// close to zero. At a target of 50 the budget is 0.02 s: a frame that took 0.005 s sleeps for
// 0.015 s. A target of zero or less means no pacing. An empty shouldContinue leaves quitting as
// the way out of the loop.
void Engine::Run(std::function<bool()> shouldContinue) {
    double last = ClockNow();
    while (!quitRequested_ && !quitStarted_ && (!shouldContinue || shouldContinue())) {
        double frameStart = ClockNow();
        Step(static_cast<float>(frameStart - last));
        last = frameStart;
        if (targetFrameRate_ > 0) {
            double budget = 1.0 / targetFrameRate_;
            double spent = ClockNow() - frameStart;
            if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
        }
    }
    Quit();
}

// Converts variable frame time into whole fixed steps and carries the rest over. With a step of
// 0.02, a delta of 0.05 runs two steps and keeps 0.01; another 0.05 then makes 0.06 and runs
// three.
void Engine::RunFixedSteps() {
    const double fixed = time_.fixedDeltaTime_;
    time_.fixedAccumulator_ += time_.deltaTime_;
    // The small tolerance lets a sum that rounding left just short of a full step still count as
    // one. That can push the accumulator slightly below zero, which is reset after the loop.
    while (time_.fixedAccumulator_ + 1e-7 >= fixed) {
        time_.fixedAccumulator_ -= fixed;
        time_.fixedStepNumber_++;
        time_.fixedTime_ += fixed;
        time_.inFixedStep_ = true;
        mainThread_->DrainFixedStep();
        RunHook(FrameHook::FixedUpdate);
        ResumeRoutines(WaitKind::NextFixedStep);
        RunSystems(&System::OnFixedStep);
        time_.inFixedStep_ = false;
    }
    if (time_.fixedAccumulator_ < 0.0) time_.fixedAccumulator_ = 0.0;
}

// Sends OnStart to components that are ready for it. The scan is skipped while neither epoch has
// moved since the last pass; both are recorded before any OnStart runs, so changes made by those
// hooks trigger a new scan next time.
void Engine::StartPass() {
    if (hierarchyEpoch_ == startPassHierarchy_ && componentEpoch_ == startPassComponents_) return;
    startPassHierarchy_ = hierarchyEpoch_;
    startPassComponents_ = componentEpoch_;
    // Components added from here on wait for the next pass; the ones started last time leave.
    snapshot_.clear();
    for (auto& s : scenes_) {
        // Compacts the list in place, keeping its order: started A, waiting B, started C and
        // waiting D become B, D. Components that are disabled or inactive remain listed until they
        // can start.
        auto& list = s->unstarted_;
        size_t kept = 0;
        for (Component* c : list)
            if (!c->started_) {
                list[kept++] = c;
                snapshot_.push_back(c);
            }
        list.resize(kept);
    }
    for (size_t i = 0; i < snapshot_.size(); ++i) {
        Component* c = snapshot_[i];
        // Conditions are tested at the moment of the call, since an earlier OnStart in this loop
        // may have destroyed, disabled or deactivated this component.
        if (c->started_ || !c->IsAlive() || !c->enabled_ || !c->created_ || !c->owner_->ActiveInHierarchy()) continue;
        // Set before the call, so an OnStart that throws is not tried again.
        c->started_ = true;
        Call(*c, "OnStart", [c] { c->OnStart(); });
    }
}

// Calls one per-frame hook on every component able to receive it. The default values stand for
// OnEndOfFrame, which is why its case in the switch is empty.
void Engine::RunHook(FrameHook which) {
    void (Component::*hook)() = &Component::OnEndOfFrame;
    const char* name = "OnEndOfFrame";
    switch (which) {
        case FrameHook::FixedUpdate:
            hook = &Component::OnFixedUpdate, name = "OnFixedUpdate";
            break;
        case FrameHook::Update:
            hook = &Component::OnUpdate, name = "OnUpdate";
            break;
        case FrameHook::LateUpdate:
            hook = &Component::OnLateUpdate, name = "OnLateUpdate";
            break;
        case FrameHook::EndOfFrame:
            break;
    }
    // Only the components whose type overrides the hook; those added from here on wait a frame.
    snapshot_.clear();
    // Walking scenes_ in order and appending lists sorted by creation yields the documented hook
    // order without another sort.
    for (auto& s : scenes_) {
        const auto& list = s->hooked_[static_cast<int>(which)];
        snapshot_.insert(snapshot_.end(), list.begin(), list.end());
    }
    for (size_t i = 0; i < snapshot_.size(); ++i) {
        Component* c = snapshot_[i];
        // Tested per component because an earlier hook in this pass may have changed any of it.
        // Requiring started_ keeps these hooks from arriving before OnStart.
        if (!c->IsAlive() || !c->enabled_ || !c->started_ || !c->owner_->ActiveInHierarchy()) continue;
        try {
            (c->*hook)();
        } catch (const std::exception& e) {
            Log::Write(LogLevel::Error, std::string("Exception in ") + name + " of \"" + c->Name() + "\": " + e.what(),
                       c);
        } catch (...) {
            Log::Write(LogLevel::Error, std::string("Exception in ") + name + " of \"" + c->Name() + "\"", c);
        }
    }
}

void Engine::RunSystems(void (System::*phase)(Engine&)) {
    if (systems_.empty()) return;
    // The copy lets a phase add or remove systems without upsetting the loop and keeps each system
    // alive through its call. One removed during the phase is still called in it.
    auto systems = systems_;
    for (auto& s : systems) {
        try {
            ((*s).*phase)(*this);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a runtime system: ") + e.what());
        }
    }
}

// Inside a frame only the request is noted: Step finishes its phases and then quits, and Run
// leaves its loop on quitRequested_. Outside a frame the quit happens at once.
void Engine::Quit() {
    if (quitStarted_) return;
    if (inFrame_) {
        quitRequested_ = true;
        pendingQuit_ = true;
        return;
    }
    DoQuit();
}

// The order matters: components hear OnApplicationQuit while everything still exists, then
// listeners, then systems, and then all objects go through the normal destruction path with
// OnDisable and OnDestroy. Setting quitStarted_ first blocks new routines and frames from these
// callbacks.
void Engine::DoQuit() {
    quitStarted_ = true;
    std::vector<Component*> all;
    for (Scene* s : LoadedScenes())
        for (auto& g : s->objects_)
            for (auto& c : g->components_)
                if (c->IsAlive()) all.push_back(c.get());
    // References rather than pointers, so that a component destroyed by another's
    // OnApplicationQuit is skipped.
    std::vector<Ref<Component>> refs(all.begin(), all.end());
    for (auto& r : refs)
        if (Component* c = r.Get()) Call(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    quitting_ = true;
    // Moved out so that a listener may add or remove listeners during the loop; those added now
    // are not called.
    auto listeners = std::move(quittingListeners_);
    quittingListeners_.clear();
    for (auto& [id, fn] : listeners) {
        try {
            fn();
        } catch (...) {}
    }
    RunSystems(&System::OnQuit);
    for (auto& s : scenes_)
        for (GameObject* root : std::vector<GameObject*>(s->roots_)) MarkDead(*root);
    FlushDestroyed();
    // Marking the objects dead has already stopped their routines; this ends whatever is left
    // before the list is dropped.
    for (auto& t : routines_) StopTask(*t);
    routines_.clear();
    mainThread_->Close();
    quitDone_ = true;
}

// Reaches every created component that is listed and alive, including disabled and inactive ones.
// References are gathered first because a handler may destroy components further on.
void Engine::FocusLost() {
    std::vector<Ref<Component>> refs;
    for (Scene* s : LoadedScenes())
        for (Component* c : s->components_) refs.emplace_back(c);
    for (auto& r : refs)
        if (Component* c = r.Get())
            if (c->created_) Call(*c, "OnApplicationFocusLost", [c] { c->OnApplicationFocusLost(); });
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    // A destroyed parent counts as none, so the new object becomes a root of the active scene
    // instead of joining a tree about to be freed.
    if (parent && !parent->IsAlive()) parent = nullptr;
    Scene& scene = parent ? parent->GetGameObject().GetScene() : *active_;
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
    GameObject* g = owned.get();
    g->scene_ = &scene;
    scene.objects_.push_back(std::move(owned));
    // The Transform is the first component and is fully linked to object, scene and parent before
    // Register, which may deliver OnCreate immediately. The parent link is set without converting
    // the pose, so the new local values apply relative to the parent.
    auto t = std::make_unique<Transform>();
    t->owner_ = g;
    g->transform_ = t.get();
    g->components_.push_back(std::move(t));
    if (parent) {
        g->transform_->parent_ = parent;
        parent->children_.push_back(g->transform_);
    } else {
        scene.roots_.push_back(g);
    }
    Register(*g->transform_);
    return g;
}

// Gives the component its place in creation order, lists it, and either delivers OnCreate now or
// holds it until the outermost Build ends. Transforms get an order number but no list entry, so
// they take part in no start or per-frame pass.
void Engine::Register(Component& c) {
    c.order_ = nextComponentOrder_++;
    componentEpoch_++;
    if (!IsTransform(c)) ListComponent(*c.owner_->scene_, c);
    if (buildDepth_ > 0)
        heldBack_.emplace_back(&c);
    else
        DeliverCreate(c);
}

void Engine::ListComponent(Scene& scene, Component& c) {
    auto add = [&c](std::vector<Component*>& list) {
        // A new component has the highest order so far and is normally appended; the sorted insert
        // covers lists whose last entry is younger.
        if (list.empty() || list.back()->order_ < c.order_)
            list.push_back(&c);
        else
            InsertOrdered(list, &c, [](const Component* x) { return x->order_; });
    };
    add(scene.components_);
    // A component appears in one list per hook bit it carries, so a type that overrides nothing
    // costs the per-frame passes nothing once its bits are cleared.
    for (int h = 0; h < kFrameHookCount; ++h)
        if (c.hooks_ & FrameHookBit(static_cast<FrameHook>(h))) add(scene.hooked_[h]);
    add(scene.unstarted_);
}

// Keeps creation order in the target scene: order 5 goes between 3 and 8. A component absent from
// the main list was not registered there, so nothing else is moved. Its absence from unstarted_ is
// normal once it has started.
void Engine::MoveListed(Component& c, Scene& from, Scene& to) {
    auto move = [&c](std::vector<Component*>& a, std::vector<Component*>& b) {
        auto pos = std::find(a.begin(), a.end(), &c);
        if (pos == a.end()) return false;
        a.erase(pos);
        InsertOrdered(b, &c, [](const Component* x) { return x->order_; });
        return true;
    };
    if (!move(from.components_, to.components_)) return;
    for (int h = 0; h < kFrameHookCount; ++h)
        if (c.hooks_ & FrameHookBit(static_cast<FrameHook>(h))) move(from.hooked_[h], to.hooked_[h]);
    move(from.unstarted_, to.unstarted_);
}

// Does nothing for an inactive object; NotifyActivation calls again when the object becomes
// active. created_ is set before the hook so that an activation change made inside OnCreate cannot
// deliver it twice.
void Engine::DeliverCreate(Component& c) {
    if (!c.IsAlive() || c.created_ || !c.owner_->ActiveInHierarchy()) return;
    c.created_ = true;
    componentEpoch_++;
    Call(c, "OnCreate", [&c] { c.OnCreate(); });
    // Everything is checked afresh because OnCreate may have destroyed, disabled or deactivated
    // the component, or toggled it so that OnEnable has already been sent.
    if (c.IsAlive() && c.enabled_ && !c.enabledNotified_ && c.owner_->ActiveInHierarchy()) {
        c.enabledNotified_ = true;
        Call(c, "OnEnable", [&c] { c.OnEnable(); });
    }
}

// Runs fn with creation hooks held back, so that OnCreate sees the finished hierarchy. Builds
// nest: a template instantiated by a scene builder takes the depth from 1 to 2 and back to 1,
// which releases nothing, and the hooks go out when the scene's own build reaches 0.
void Engine::Build(const std::function<void()>& fn) {
    ++buildDepth_;
    try {
        fn();
    } catch (...) {
        // A failed build restores the depth and still delivers the held hooks, so the objects it
        // did create are not left uncreated; the exception then continues to the caller.
        --buildDepth_;
        if (buildDepth_ == 0) {
            auto held = std::move(heldBack_);
            heldBack_.clear();
            for (auto& r : held)
                if (Component* c = r.Get()) DeliverCreate(*c);
        }
        throw;
    }
    if (--buildDepth_ > 0) return;
    // Moved out before delivery, since OnCreate may start another Build that fills heldBack_
    // again. References skip components destroyed in the meantime.
    auto held = std::move(heldBack_);
    heldBack_.clear();
    for (auto& r : held)
        if (Component* c = r.Get()) DeliverCreate(*c);
}

// Brings every component under top in line with its object's current activity. They are collected
// up front because hooks may rearrange the tree, and activity is read again for each one in case
// an earlier hook switched it back.
void Engine::NotifyActivation(GameObject& top) {
    std::vector<Ref<Component>> comps;
    top.VisitDepthFirst(true, [&](const GameObject& g) {
        for (auto& c : g.components_) comps.emplace_back(c.get());
        return true;
    });
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c) continue;
        bool active = c->owner_->ActiveInHierarchy();
        if (active) {
            if (!c->created_) {
                // During a build the component is already in heldBack_ and gets its OnCreate when
                // the build ends.
                if (buildDepth_ == 0) DeliverCreate(*c);
            } else if (c->enabled_ && !c->enabledNotified_) {
                c->enabledNotified_ = true;
                Call(*c, "OnEnable", [c] { c->OnEnable(); });
            }
        } else {
            // Routines end on deactivation even for a disabled component, which has no OnDisable
            // due.
            StopRoutines(*c);
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                Call(*c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    }
}

// Before OnCreate nothing is sent, because DeliverCreate will read enabled_ itself.
// enabledNotified_ pairs the two hooks, so setting the same state twice sends nothing. Disabling
// leaves routines running, unlike deactivation.
void Engine::NotifyEnabledChanged(Component& c) {
    componentEpoch_++;
    if (!c.created_) return;
    if (c.enabled_ && !c.enabledNotified_ && c.owner_->ActiveInHierarchy()) {
        c.enabledNotified_ = true;
        Call(c, "OnEnable", [&c] { c.OnEnable(); });
    } else if (!c.enabled_ && c.enabledNotified_) {
        c.enabledNotified_ = false;
        Call(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

// Takes effect at once for liveness, but hooks and freeing wait for FlushDestroyed. Null or dead
// objects are ignored. A GameObject takes its whole subtree along; a Transform is refused because
// its object cannot exist without one.
void Engine::Destroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        MarkDead(*g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (IsTransform(*c)) {
            Log::Warning("A Transform cannot be destroyed on its own; destroy \"" + c->Name() + "\" instead");
            return;
        }
        MarkDead(*c);
    }
}

void Engine::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    // The due time is in scaled time, so a pause postpones it. A delay of 0.5 requested at 10.0 is
    // carried out at the start of the first frame whose time has reached 10.5.
    delayedDestroys_.push_back({object->State(), object, time_.time_ + delaySeconds});
}

// The alive check ensures a component is queued once however often it is destroyed. Routines stop
// now, so none resumes on a dead owner.
void Engine::MarkDead(Component& c) {
    if (!c.IsAlive()) return;
    c.State()->alive = false;
    StopRoutines(c);
    pendingDead_.push_back(&c);
}

void Engine::MarkDead(GameObject& top) {
    if (!top.IsAlive()) return;
    std::vector<GameObject*> subtree;
    // The subtree is collected before anything is marked, so marking cannot affect the walk.
    // Parents come before their children, and that is also the order of their destroy hooks.
    top.VisitDepthFirst(true, [&](const GameObject& g) {
        subtree.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    for (GameObject* g : subtree) {
        g->State()->alive = false;
        pendingDead_.push_back(g);
        for (auto& c : g->components_) MarkDead(*c);
    }
}

void Engine::FlushDestroyed() {
    if (pendingDead_.empty()) return;
    // Hooks first (they may destroy more), then free everything at once.
    std::vector<Object*> dead;
    // A hook that destroys something fills pendingDead_ again, and the next round handles it. The
    // limit of 16 rounds stops hooks that keep creating and destroying from holding the frame
    // forever.
    for (int round = 0; round < 16 && !pendingDead_.empty(); ++round) {
        auto batch = std::move(pendingDead_);
        pendingDead_.clear();
        for (Object* o : batch) {
            dead.push_back(o);
            auto* c = dynamic_cast<Component*>(o);
            if (!c || c->destroyNotified_) continue;
            c->destroyNotified_ = true;
            // Farewell hooks mirror what was received: OnDisable only after an unmatched OnEnable,
            // OnDestroy only if OnCreate ran.
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                Call(*c, "OnDisable", [c] { c->OnDisable(); });
            }
            if (c->created_) Call(*c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    // Anything destroyed after the last round waits for the next frame.
    std::vector<Scene*> touched;
    // Affected scenes are collected while every dead object is still allocated, and the others are
    // spared the sweep.
    auto touch = [&](Scene* s) {
        if (std::find(touched.begin(), touched.end(), s) == touched.end()) touched.push_back(s);
    };
    for (Object* o : dead) {
        if (auto* c = dynamic_cast<Component*>(o))
            touch(c->owner_->scene_);
        else
            touch(static_cast<GameObject*>(o)->scene_);
    }
    // Raw pointer lists are cleaned before the owning objects_ list, because the tests read
    // through those pointers. Requiring destroyNotified_ keeps components whose hooks have yet to
    // run.
    for (Scene* s : touched) {
        auto gone = [](Component* c) { return !c->IsAlive() && c->destroyNotified_; };
        std::erase_if(s->components_, gone);
        for (auto& list : s->hooked_) std::erase_if(list, gone);
        std::erase_if(s->unstarted_, gone);
        std::erase_if(s->roots_, [](GameObject* g) { return !g->IsAlive(); });
        for (auto& g : s->objects_) {
            if (!g->IsAlive()) continue;
            std::erase_if(g->transform_->children_, [](Transform* t) { return !t->GetGameObject().IsAlive(); });
            std::erase_if(g->components_,
                          [](const std::unique_ptr<Component>& c) { return !c->IsAlive() && c->destroyNotified_; });
        }
        // An object is freed once all its components have had their destroy hooks; otherwise it
        // stays until a later flush.
        std::erase_if(s->objects_, [](const std::unique_ptr<GameObject>& g) {
            if (g->IsAlive()) return false;
            for (auto& c : g->components_)
                if (!c->destroyNotified_) return false;
            return true;
        });
    }
    // An unloaded scene outlives its objects because they keep a pointer to it.
    std::erase_if(unloadedScenes_, [](const std::unique_ptr<Scene>& s) { return s->objects_.empty(); });
}

// Marks the Transform dead without queuing it, so FlushDestroyed sends it no hooks. Held-back
// references that no longer resolve, its own among them, are then dropped.
void Engine::RetireTransform(Transform& old) {
    old.State()->alive = false;
    StopRoutines(old);
    std::erase_if(heldBack_, [&](const Ref<Component>& r) { return r.Get() == nullptr; });
}

void Engine::DetachRoot(GameObject& g) { std::erase(g.scene_->roots_, &g); }

// A negative index or one beyond the end appends.
void Engine::AttachRoot(GameObject& g, Scene& scene, int index) {
    if (index < 0 || index > static_cast<int>(scene.roots_.size()))
        scene.roots_.push_back(&g);
    else
        scene.roots_.insert(scene.roots_.begin() + index, &g);
}

// Ownership passes between the scenes while the objects keep their addresses, so existing pointers
// to them stay valid. The root lists are not touched; callers detach and attach the top object
// themselves.
void Engine::MoveSubtree(GameObject& top, Scene& to) {
    Scene& from = *top.scene_;
    if (&from == &to) return;
    std::vector<GameObject*> subtree;
    top.VisitDepthFirst(true, [&](const GameObject& g) {
        subtree.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    for (GameObject* g : subtree) {
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(), [&](auto& p) { return p.get() == g; });
        if (it != from.objects_.end()) {
            to.objects_.push_back(std::move(*it));
            from.objects_.erase(it);
        }
        g->scene_ = &to;
        for (auto& c : g->components_)
            if (!IsTransform(*c)) MoveListed(*c, from, to);
    }
}

void Engine::MoveToScene(GameObject& root, Scene& to) {
    // Must come before the move, because DetachRoot finds the list through the object's current
    // scene.
    DetachRoot(root);
    MoveSubtree(root, to);
    AttachRoot(root, to);
}

void Engine::Reparent(Transform& t, Transform* parent, bool worldPositionStays) {
    GameObject& g = t.GetGameObject();
    // The world pose depends on the present parent and must be read before the links change.
    Vector3 pos = t.Position();
    Quaternion rot = t.Rotation();
    Vector3 scale = t.LossyScale();
    if (t.parent_)
        std::erase(t.parent_->children_, &t);
    else
        DetachRoot(g);
    // A new parent may live in another scene, and the subtree follows it there. Without a parent
    // the object becomes a root of the scene it is already in.
    if (parent) {
        MoveSubtree(g, *parent->GetGameObject().scene_);
        t.parent_ = parent;
        parent->children_.push_back(&t);
    } else {
        t.parent_ = nullptr;
        AttachRoot(g, *g.scene_);
    }
    // Recomputes local values so the object stays where it was in the world: a world scale of 6
    // under a parent scaled by 2 becomes a local 3. A parent scale of zero leaves the value
    // undivided. When false, the local values are kept and the world pose follows the new parent.
    if (worldPositionStays) {
        t.localPosition_ = parent ? parent->InverseTransformPoint(pos) : pos;
        t.localRotation_ = parent ? (Quaternion::Inverse(parent->Rotation()) * rot).Normalized() : rot;
        Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        t.localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    hierarchyEpoch_++;
    poseEpoch_++;
    structureEpoch_++;
    t.Changed();
    // Comes after all links and epochs are updated, since hooks run here and the new parent may
    // have changed whether the subtree is active.
    NotifyActivation(g);
}

// With a slash, the first segment must name an active root and the rest is looked up below it:
// "UI/Panel/Button" tries "Panel/Button" under each active root named "UI". A plain name returns
// the first match of the visit.
GameObject* Engine::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (Scene* s : LoadedScenes())
            for (GameObject* root : s->roots_) {
                if (!root->ActiveInHierarchy() || root->Name() != rootName) continue;
                Transform* t = root->GetTransform().Find(nameOrPath.substr(slash + 1));
                if (t && t->GetGameObject().ActiveInHierarchy()) return &t->GetGameObject();
            }
        return nullptr;
    }
    GameObject* found = nullptr;
    VisitAll(false, [&](const GameObject& g) {
        if (g.Name() == nameOrPath) found = const_cast<GameObject*>(&g);
        return found == nullptr;
    });
    return found;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const { return sceneBuilders_.count(std::string(name)) > 0; }

// Queues the load and returns at once; the scene appears when a Step next applies pending
// requests. An unknown name completes the operation with an error straight away.
std::shared_ptr<SceneOperation> Engine::LoadScene(std::string name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneOperation>();
    if (!HasScene(name)) {
        std::string msg = "Scene not found: \"" + name + "\"";
        Log::Error(msg);
        op->Complete(msg);
        return op;
    }
    auto p = std::make_unique<PendingScene>();
    p->name = std::move(name);
    p->mode = mode;
    p->op = op;
    pendingScenes_.push_back(std::move(p));
    return op;
}

// The name is checked when the request is applied, so an unload may follow a load of the same
// scene queued just before it.
std::shared_ptr<SceneOperation> Engine::UnloadScene(std::string name) {
    auto op = std::make_shared<SceneOperation>();
    auto p = std::make_unique<PendingScene>();
    p->name = std::move(name);
    p->unload = true;
    p->op = op;
    pendingScenes_.push_back(std::move(p));
    return op;
}

// Unlike LoadScene this acts immediately, and the active scene does not change. Systems are told
// from a copy of the list, so that they may add or remove systems in response.
Scene& Engine::CreateScene(std::string name) {
    Scene& s = NewScene(std::move(name));
    for (auto& sys : std::vector<std::shared_ptr<System>>(systems_))
        sys->OnSceneLoaded(*this, s, LoadSceneMode::Additive);
    return s;
}

// The persistent scene and unloaded ones are refused. Choosing the scene already active succeeds
// without notifying the systems.
bool Engine::SetActiveScene(Scene& scene) {
    if (scene.persistent_ || !scene.loaded_) return false;
    if (active_ == &scene) return true;
    active_ = &scene;
    for (auto& s : std::vector<std::shared_ptr<System>>(systems_)) s->OnActiveSceneChanged(*this, scene);
    return true;
}

// Returns a snapshot, so callers can loop while hooks change scenes_.
std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    out.reserve(scenes_.size());
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

// Several scenes may share a name; the earliest in scene order is returned, and the persistent one
// is searched too.
Scene* Engine::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

void Engine::UnloadNow(Scene& scene) {
    // Systems hear of the unload while the scene's objects are still alive.
    for (auto& s : std::vector<std::shared_ptr<System>>(systems_)) s->OnSceneUnloading(*this, scene);
    for (GameObject* root : std::vector<GameObject*>(scene.roots_)) MarkDead(*root);
    scene.loaded_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
    if (it == scenes_.end()) return;
    // The scene leaves the loaded list but must stay allocated until FlushDestroyed has run its
    // objects' last hooks.
    unloadedScenes_.push_back(std::move(*it));
    scenes_.erase(it);
    // The most recently loaded ordinary scene takes over, or a fresh empty one, so that active_ is
    // never left null.
    if (active_ == &scene) {
        active_ = nullptr;
        for (auto r = scenes_.rbegin(); r != scenes_.rend(); ++r)
            if (!(*r)->persistent_) {
                active_ = r->get();
                break;
            }
        if (!active_) active_ = &NewScene(config_.firstSceneName);
    }
}

void Engine::ApplyPendingScenes() {
    if (pendingScenes_.empty()) return;
    // Moved out so that requests made by builders or callbacks below wait for the next frame.
    auto pending = std::move(pendingScenes_);
    pendingScenes_.clear();
    for (auto& p : pending) {
        if (p->unload) {
            Scene* s = nullptr;
            for (auto& sc : scenes_)
                if (!sc->persistent_ && sc->name_ == p->name) {
                    s = sc.get();
                    break;
                }
            if (!s) {
                std::string msg = "Scene not loaded: \"" + p->name + "\"";
                Log::Warning(msg);
                p->op->Complete(msg);
                continue;
            }
            UnloadNow(*s);
            p->op->Complete({});
            continue;
        }
        auto builder = sceneBuilders_.find(p->name);
        if (builder == sceneBuilders_.end()) {
            p->op->Complete("Scene not found: \"" + p->name + "\"");
            continue;
        }
        // The scenes to replace are listed before the new one is added, or it would be unloaded
        // with them.
        std::vector<Scene*> old;
        if (p->mode == LoadSceneMode::Single)
            for (auto& sc : scenes_)
                if (!sc->persistent_) old.push_back(sc.get());
        Scene& scene = NewScene(p->name);
        // Made active before the old scenes go, so UnloadNow has no need to choose or create a
        // substitute.
        if (p->mode == LoadSceneMode::Single) active_ = &scene;
        for (Scene* s : old) UnloadNow(*s);
        Scene* previousActive = active_;
        active_ = &scene;  // objects created by the builder land in the new scene
        try {
            Build([&] { builder->second(scene); });
        } catch (const std::exception& e) {
            Log::Error("Scene \"" + p->name + "\" failed to build: " + e.what());
        }
        // An additive load gives the active role back to the scene that had it before the build.
        active_ = p->mode == LoadSceneMode::Single ? &scene : previousActive;
        for (auto& s : std::vector<std::shared_ptr<System>>(systems_)) s->OnSceneLoaded(*this, scene, p->mode);
        if (p->mode == LoadSceneMode::Single)
            for (auto& s : std::vector<std::shared_ptr<System>>(systems_)) s->OnActiveSceneChanged(*this, scene);
        p->op->Complete({});
    }
}

// ---------------------------------------------------------------- templates

void Engine::RegisterTemplate(std::string path, TemplateBuilder builder) {
    templates_[std::move(path)] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view path) const { return templates_.count(std::string(path)) > 0; }

// Returns null if the template is unknown, fails, or its root is destroyed during creation. The
// object is named after the last path segment: "ui/Button" gives "Button". Inside an outer Build
// the returned object has not had its OnCreate yet.
GameObject* Engine::Instantiate(std::string_view path, Transform* parent) {
    auto it = templates_.find(std::string(path));
    if (it == templates_.end()) {
        Log::Error("Template not found: \"" + std::string(path) + "\"");
        return nullptr;
    }
    size_t slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    GameObject* root = nullptr;
    TemplateBuilder builder = it->second;  // the builder may register templates
    try {
        Build([&] {
            root = CreateObject(name, parent);
            builder(*root);
        });
    } catch (const std::exception& e) {
        Log::Error("Template \"" + std::string(path) + "\" failed: " + e.what());
        // Discards the partly built tree; its components still held by an outer build then no
        // longer resolve and are skipped.
        if (root) Destroy(root);
        return nullptr;
    }
    return root && root->IsAlive() ? root : nullptr;
}

// ---------------------------------------------------------------- systems

void Engine::AddSystem(std::shared_ptr<System> system) {
    if (!system) return;
    // Systems stay sorted by Order, with equal ones in the order they were added: a second 10
    // joins after the first.
    auto pos = std::upper_bound(systems_.begin(), systems_.end(), system,
                                [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    systems_.insert(pos, std::move(system));
}

void Engine::RemoveSystem(System* system) {
    std::erase_if(systems_, [&](const auto& s) { return s.get() == system; });
}

int Engine::AddQuittingListener(std::function<void()> fn) {
    int id = nextListenerId_++;
    quittingListeners_.emplace_back(id, std::move(fn));
    return id;
}

void Engine::RemoveQuittingListener(int id) {
    std::erase_if(quittingListeners_, [&](const auto& p) { return p.first == id; });
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (quitStarted_) return {};  // nothing new runs once the application quits
    if (!owner.IsAlive() || !owner.GetGameObject().ActiveInHierarchy()) {
        Log::Warning("A routine cannot start on \"" + owner.Name() + "\": the object is inactive or destroyed");
        return {};
    }
    // The promise must know its task before the first resume, because RegisterWait reads it there.
    // The owner pointer is not owned; MarkDead stops the owner's routines before it can be freed.
    auto task = std::make_shared<detail::RoutineTask>();
    task->engine = this;
    task->owner = &owner;
    task->root = routine.Release();
    task->root.promise().task = task.get();
    task->leaf = task->root;
    routines_.push_back(task);
    Resume(task);
    return RoutineHandle(task);
}

// Continues the innermost waiting coroutine. While running is above zero its frame is in use, so a
// stop requested from inside only sets a flag and the frame is destroyed here afterwards.
void Engine::Resume(const std::shared_ptr<detail::RoutineTask>& task) {
    if (task->done || task->stopped) return;
    task->running++;
    task->leaf.resume();
    task->running--;
    // The error lives in the root's promise and must be read before StopTask destroys it.
    if (task->done && task->root && task->root.promise().error) {
        try {
            std::rethrow_exception(task->root.promise().error);
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine failed: ") + e.what());
        } catch (...) {
            Log::Error("Routine failed");
        }
    }
    if ((task->done || task->stopped) && task->running == 0) StopTask(*task);
}

void Engine::StopTask(detail::RoutineTask& task) {
    task.stopped = true;
    if (task.running > 0) return;  // destroyed when its resume returns
    task.done = true;
    if (task.root) {
        // The handle is cleared before the frame is destroyed, so destructors of the routine's
        // locals that reach StopTask again find nothing to destroy twice.
        auto h = std::exchange(task.root, {});
        h.destroy();
    }
    task.predicate = nullptr;
}

void Engine::StopRoutine(const RoutineHandle& handle) {
    if (auto t = handle.Task().lock()) StopTask(*t);
}

// Stopped tasks stay in the list until it is compacted, so indices hold even when a routine's
// destructors stop others. The local copy keeps the task alive meanwhile.
void Engine::StopRoutines(const Component& owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto t = routines_[i];
        if (t->owner == &owner && !t->done) StopTask(*t);
    }
}

size_t Engine::RunningRoutineCount() const {
    size_t n = 0;
    for (auto& t : routines_)
        if (!t->done && !t->stopped) ++n;
    return n;
}

// The NextFrame phase also serves timed and conditional waits. Routines started during the loop
// are visited too, but their mark equals the current counter, so they are not resumed again in the
// same phase.
void Engine::ResumeRoutines(WaitKind phase) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        std::shared_ptr<detail::RoutineTask> t = routines_[i];
        if (t->done || t->stopped || t->running > 0) continue;
        bool ready = false;
        switch (phase) {
            case WaitKind::NextFixedStep:
                // With several fixed steps in one frame, a routine that waits in a loop advances
                // once per step.
                ready = t->kind == WaitKind::NextFixedStep && time_.fixedStepNumber_ > t->mark;
                break;
            case WaitKind::EndOfFrame:
                ready = t->kind == WaitKind::EndOfFrame && endPhases_ > t->mark;
                break;
            default:
                // A wait begun in frame 7 has mark 7 and is first considered in frame 8, so even a
                // wait of zero seconds lasts until the next frame.
                if (time_.frameCount_ <= t->mark) break;
                switch (t->kind) {
                    case WaitKind::NextFrame:
                        ready = true;
                        break;
                    case WaitKind::ScaledSeconds:
                        ready = time_.time_ + 1e-9 >= t->deadline;
                        break;
                    case WaitKind::RealSeconds:
                        ready = time_.unscaledTime_ + 1e-9 >= t->deadline;
                        break;
                    case WaitKind::Until:
                        // A condition that throws ends its routine, since it could not be trusted
                        // to wake it later. A missing condition counts as met.
                        try {
                            ready = !t->predicate || t->predicate();
                        } catch (const std::exception& e) {
                            Log::Error(std::string("Routine wait condition failed: ") + e.what());
                            StopTask(*t);
                        }
                        break;
                    default:
                        break;
                }
        }
        if (ready && !t->stopped) Resume(t);
    }
    CompactRoutines();
}

void Engine::CompactRoutines() {
    // A task still on the call stack is kept until its resume has returned.
    std::erase_if(routines_, [](const auto& t) { return t->done && t->running == 0; });
}

namespace detail {
// Records what an awaiting coroutine waits for. h may be a nested routine; it becomes the leaf, so
// the next resume continues there and not at the root. The mark comes from the counter of the
// phase that will wake it.
void RegisterWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> pred) {
    RoutineTask* task = h.promise().task;
    if (!task) throw std::logic_error("A routine awaited outside the engine's scheduler");
    Engine& e = *task->engine;
    task->leaf = h;
    task->kind = kind;
    task->predicate = std::move(pred);
    switch (kind) {
        case WaitKind::NextFixedStep:
            task->mark = e.GetTime().FixedStepNumber();
            break;
        case WaitKind::EndOfFrame:
            task->mark = e.endPhases_;
            break;
        default:
            task->mark = e.GetTime().FrameCount();
            break;
    }
    // Deadlines build on the current frame's time: 1.5 seconds awaited at game time 10.0 gives
    // 11.5.
    if (kind == WaitKind::ScaledSeconds) task->deadline = e.GetTime().GameTimeDouble() + seconds;
    if (kind == WaitKind::RealSeconds) task->deadline = e.GetTime().UnscaledTimeDouble() + seconds;
}
}  // namespace detail

}  // namespace engine
