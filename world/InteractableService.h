#pragma once
// Keeps the interaction actors and knows the local one. Created at start-up, lives for the run.
#include <vector>

#include "core/SceneLoadedEvent.h"
#include "core/Singleton.h"
#include "platform/engine/Ref.h"

class InteractableActor;
class InteractableObject;

class InteractableService : public Singleton<InteractableService> {
public:
    static constexpr const char* kAlreadyRegistered = "Actor already register on the interactable service";

    InteractableActor* GetLocalPlayer() const { return localPlayer_.Get(); }
    const std::vector<engine::Ref<InteractableActor>>& Actors() const { return actors_; }

    void RegisterActor(InteractableActor* actor);
    void UnRegisterActor(InteractableActor* actor);
    // Every listed actor drops the interactable, with its unregister callbacks.
    void UnRegisterFromAllActors(InteractableObject* interactable);

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const SceneLoadedEvent& e);
    engine::Ref<InteractableActor> localPlayer_;
    std::vector<engine::Ref<InteractableActor>> actors_;
    bool listening_ = false;
};
