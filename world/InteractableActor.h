#pragma once
// The local player's interaction actor: the interactables currently within its range, by type.
#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "world/InteractableObject.h"
#include "world/InteractableType.h"
#include "world/VisionRange.h"

class GamePlayer;

class InteractableActor : public engine::Component {
 public:
  bool isLocalPlayer = false;
  // How far the actor reaches out for interactables, in world units.
  float visionRangeRadius = VisionRange::kDefaultRadius;

  // The player's vision radius (VisionRangeFor); 12 for no player.
  void SetVisionRangeByGamePlayer(const GamePlayer* player);

  // The range trigger met the object's collider: added once, at the end of its type's list.
  void Register(InteractableObject* object);
  // The two parted again, or the object unregistered itself.
  void Unregister(InteractableObject* object);
  // The live objects of that type in registration order; null when none of it was ever registered.
  const std::vector<engine::Ref<InteractableObject>>* GetInteractablesByType(InteractableType type);

 private:
  std::map<InteractableType, std::vector<engine::Ref<InteractableObject>>> byType_;
};
