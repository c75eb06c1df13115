#pragma once
// Moves the client between its scenes behind the loading screen of "LoadingScene": unloads the
// old scene, loads the new one, makes it active and raises SceneLoadedEvent. A LoadScene made
// while a transition runs waits for it and then runs in turn.
#include <deque>
#include <functional>
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

class TransitionManager : public Singleton<TransitionManager> {
public:
    static constexpr const char* kLoadingSceneName = "LoadingScene";

    void OnInit() override;

    void LoadScene(const std::string& name, std::function<void()> onLoaded = nullptr);
    void LoadScene(const std::string& name, bool showLoadingScreen, std::function<void()> onLoaded);
    void LoadScene(const std::string& name, bool showLoadingScreen, engine::LoadSceneMode loadMode,
                   std::function<void()> onLoaded);

    // The scene the client considers current (nullptr once it is unloaded and nothing replaced it).
    engine::Scene* GetCurrentScene() const;
    const std::string& GetCurrentSceneName() const { return currentSceneName_; }
    float GetLoadingProgress() const { return loadingProgress; }
    bool IsTransitionRunning() const { return running_; }

    float loadingProgress = 0.0f;

protected:
    void OnUpdate() override;

private:
    struct Request {
        std::string name;
        bool showLoadingScreen = true;
        engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single;
        std::function<void()> onLoaded;
    };
    void StartNext();
    engine::Routine Transition(Request request);

    std::string currentSceneName_;
    int currentSceneHandle_ = 0;
    std::deque<Request> queue_;
    bool running_ = false;
};
