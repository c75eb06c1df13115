#include "world/LocalMapRoom.h"

void LocalMapRoom::Init() {
  HideInFog();
  if (!spawnsTransform) spawnsTransform = GetTransform().Find(kSpawnsName);
  spawnPoints.clear();
  if (auto* spawns = spawnsTransform.Get())
    for (int i = 0; i < spawns->ChildCount(); ++i) {
      engine::Transform* child = spawns->GetChild(i);
      spawnPoints.push_back({child->Position(), child->Rotation()});
    }
}

void LocalMapRoom::Reset() { HideInFog(); }

void LocalMapRoom::RevealFog() { SetFogRevealers(true); }

void LocalMapRoom::HideInFog() { SetFogRevealers(false); }

void LocalMapRoom::SetFogRevealers(bool on) {
  for (auto& revealer : fogRevealers)
    if (auto* go = revealer.Get()) go->SetActive(on);
}
