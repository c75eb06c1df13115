#pragma once
// Keeps the interaction actors of the map world and the menu room. Only its start-up is here so
// far: it comes alive once at start-up and listens to scene loads.
#include "core/SceneLoadedEvent.h"
#include "core/Singleton.h"

class InteractableService : public Singleton<InteractableService> {
 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(const SceneLoadedEvent& e);
  bool listening_ = false;
};
