/*
 * Lists a scene's live roots and runs completion callbacks: those added before Complete wait in
 * callbacks_, later ones run at once.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* g : roots_)
        if (g->IsAlive()) out.push_back(g);
    return out;
}

int Scene::RootCount() const {
    int n = 0;
    for (GameObject* g : roots_)
        if (g->IsAlive()) ++n;
    return n;
}

void SceneOperation::OnCompleted(std::function<void()> fn) {
    if (!fn) return;
    if (done_) {
        fn();
        return;
    }
    callbacks_.push_back(std::move(fn));
}

void SceneOperation::Complete(std::string error) {
    if (done_) return;
    done_ = true;
    error_ = std::move(error);
    // Moved out first, so a callback that calls OnCompleted runs its function directly and cannot
    // disturb this loop.
    auto callbacks = std::move(callbacks_);
    for (auto& fn : callbacks) fn();
}

}  // namespace engine
