/*
 * Runs scene changes one at a time. The LoadScene overloads all end in a queue, and a coroutine
 * takes one request through loading screen, unload, load, callback and cleanup. The running_ flag
 * joins the two sides: StartNext sets it before the coroutine starts, the coroutine clears it as
 * its last act, and the next per-frame update starts whatever waits. After OnInit, the remembered
 * scene name and handle change only when a load has succeeded.
 */
#include "ui/TransitionManager.h"

#include <memory>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/SceneLoadedEvent.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "ui/LoadingWidget.h"

void TransitionManager::OnInit() {
    engine::Scene& active = GetEngine().ActiveScene();
    currentSceneName_ = active.Name();
    currentSceneHandle_ = active.Handle();
}

// Searches the loaded scenes for the handle on each call instead of keeping a pointer, which would
// dangle once the scene is unloaded.
engine::Scene* TransitionManager::GetCurrentScene() const {
    for (engine::Scene* s : GetEngine().LoadedScenes())
        if (s->Handle() == currentSceneHandle_) return s;
    return nullptr;
}

void TransitionManager::LoadScene(const std::string& name, std::function<void()> onLoaded) {
    LoadScene(name, true, engine::LoadSceneMode::Single, std::move(onLoaded));
}

void TransitionManager::LoadScene(const std::string& name, bool showLoadingScreen, std::function<void()> onLoaded) {
    LoadScene(name, showLoadingScreen, engine::LoadSceneMode::Single, std::move(onLoaded));
}

void TransitionManager::LoadScene(const std::string& name, bool showLoadingScreen, engine::LoadSceneMode loadMode,
                                  std::function<void()> onLoaded) {
    queue_.push_back(Request{name, showLoadingScreen, loadMode, std::move(onLoaded)});
    if (!running_) StartNext();
}

void TransitionManager::StartNext() {
    if (queue_.empty()) return;
    Request next = std::move(queue_.front());
    queue_.pop_front();
    // Set before the routine starts, so a LoadScene made from inside it, for instance by onLoaded,
    // is only queued.
    running_ = true;
    StartRoutine(Transition(std::move(next)));
}

engine::Routine TransitionManager::Transition(Request request) {
    engine::Engine& e = GetEngine();
    loadingProgress = 0.0f;
    // Must come before the loading screen appears; any later and it would also kill the loader's
    // own show animation.
    tween::KillAll(false);

    const bool withLoader = request.loadMode == engine::LoadSceneMode::Single && request.showLoadingScreen;
    engine::Ref<LoadingWidget> loader;
    if (withLoader) {
        const size_t index = e.LoadedScenes().size();
        e.LoadScene(kLoadingSceneName, engine::LoadSceneMode::Additive);
        co_await engine::NextFrame{};
        auto scenes = e.LoadedScenes();
        engine::Scene* loading = index < scenes.size() ? scenes[index] : nullptr;
        if (!loading || loading->Name() != kLoadingSceneName) loading = e.GetSceneByName(kLoadingSceneName);
        (void)loading;
        loader = UIWidget::FindWidget<LoadingWidget>();
        if (LoadingWidget* w = loader.Get()) {
            w->Show(false);
            // The old scene stays loaded until the background has had its animation time, so that
            // its removal happens behind the loading screen.
            const float wait = w->background ? w->background->animationDuration : 0.0f;
            if (wait > 0.0f) co_await engine::Seconds{wait};
        }
    }

    if (request.loadMode == engine::LoadSceneMode::Single) {
        // After a failed load the handle still names a scene that is gone; the lookup then gives
        // nullptr and there is nothing to unload.
        if (engine::Scene* old = GetCurrentScene(); old && !old->IsPersistent()) {
            auto unload = e.UnloadScene(old->Name());
            while (!unload->IsDone()) co_await engine::NextFrame{};
        }
    }
    const std::string name = request.name;
    // Even a Single request loads additively: the old scene has been unloaded by hand above, and
    // the loading scene has to survive until the end.
    auto load = e.LoadScene(name, engine::LoadSceneMode::Additive);
    load->OnCompleted([&e, name] {
        if (engine::Scene* s = e.GetSceneByName(name)) e.SetActiveScene(*s);
    });
    while (!load->IsDone()) {
        loadingProgress = load->Progress();
        co_await engine::NextFrame{};
    }
    loadingProgress = load->Progress();

    // A failure raises no event and skips onLoaded, but the loader is still hidden and the queue
    // moves on.
    if (load->Failed()) {
        Logger::Error("Unable to load scene {0}: {1}", name, load->Error());
    } else {
        if (engine::Scene* s = e.GetSceneByName(name)) {
            // Updated before the event and the callback, so both already see the new scene as the
            // current one.
            currentSceneName_ = s->Name();
            currentSceneHandle_ = s->Handle();
        }
        if (EventManager* bus = EventManager::Instance()) {
            SceneLoadedEvent loaded;
            loaded.name = name;
            bus->Trigger(loaded);
        }
        if (request.onLoaded) request.onLoaded();
    }

    if (withLoader) {
        if (LoadingWidget* w = loader.Get()) {
            // The hide is animated, so the loading scene is unloaded only when the widget's object
            // is inactive or destroyed; the reference is tested again each frame for that second
            // case.
            w->Hide(false);
            while (loader.Get() && loader->GetGameObject().ActiveSelf()) co_await engine::NextFrame{};
        }
        e.UnloadScene(kLoadingSceneName);
    }
    running_ = false;
}

void TransitionManager::OnUpdate() {
    Singleton<TransitionManager>::OnUpdate();
    // A request that waited for the previous transition starts once it has ended.
    if (!running_) StartNext();
}
