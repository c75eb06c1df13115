#include "world/InteractableService.h"

#include "core/EventManager.h"

void InteractableService::OnInit() {
  if (EventManager* bus = EventManager::Instance()) {
    bus->AddListener(this, &InteractableService::OnSceneLoaded);
    listening_ = true;
  }
}

void InteractableService::OnDestroy() {
  Singleton<InteractableService>::OnDestroy();
  if (listening_ && Singleton<EventManager>::HasInstance()) {
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &InteractableService::OnSceneLoaded);
  }
  listening_ = false;
}

void InteractableService::OnSceneLoaded(const SceneLoadedEvent&) {}
