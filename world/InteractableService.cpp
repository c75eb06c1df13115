/*
 * Maintains the list of actors and a separate reference to the local one. Actors enter through
 * RegisterActor and leave through UnRegisterActor, while a scene load sweeps out references that
 * no longer resolve. Dropping an interactable is delegated to the listed actors, which each do
 * their own unregistering.
 */
#include "world/InteractableService.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "world/InteractableActor.h"

void InteractableService::OnInit() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &InteractableService::OnSceneLoaded);
        listening_ = true;
    }
}

void InteractableService::OnDestroy() {
    Singleton<InteractableService>::OnDestroy();
    if (listening_ && Singleton<EventManager>::HasInstance()) {
        if (EventManager* bus = EventManager::Instance())
            bus->RemoveListener(this, &InteractableService::OnSceneLoaded);
    }
    listening_ = false;
}

void InteractableService::OnSceneLoaded(const SceneLoadedEvent&) {
    std::erase_if(actors_, [](const auto& r) { return !r; });
}

void InteractableService::RegisterActor(InteractableActor* actor) {
    if (!actor) return;
    if (std::any_of(actors_.begin(), actors_.end(), [&](const auto& r) { return r.Get() == actor; })) {
        Logger::Warning(kAlreadyRegistered);
        return;
    }
    // The flag is read only at this point, so an actor must have isLocalPlayer set before it
    // registers.
    if (actor->isLocalPlayer) localPlayer_ = actor;
    actors_.emplace_back(actor);
}

void InteractableService::UnRegisterActor(InteractableActor* actor) {
    if (localPlayer_.Get() == actor) localPlayer_.Reset();
    std::erase_if(actors_, [&](const auto& r) { return !r || r.Get() == actor; });
}

void InteractableService::UnRegisterFromAllActors(InteractableObject* interactable) {
    // Iterates over a copy, because a callback that registers or unregisters an actor would
    // otherwise change the vector in mid-loop.
    auto copy = actors_;
    for (auto& r : copy)
        if (auto* a = r.Get()) a->ForceToUnRegisterInteractable(interactable);
}
