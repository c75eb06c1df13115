#include "world/InteractableActor.h"

#include <algorithm>

#include "world/InteractableObject.h"
#include "world/VisionRange.h"

void InteractableActor::Register(InteractableObject* object) {
  if (!object) return;
  auto& list = byType_[object->type];
  if (std::none_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == object; }))
    list.emplace_back(object);
}

void InteractableActor::Unregister(InteractableObject* object) {
  if (!object) return;
  auto it = byType_.find(object->type);
  if (it == byType_.end()) return;
  std::erase_if(it->second, [&](const auto& r) { return r.Get() == object; });
}

const std::vector<engine::Ref<InteractableObject>>* InteractableActor::GetInteractablesByType(InteractableType type) {
  auto it = byType_.find(type);
  if (it == byType_.end()) return nullptr;
  // Objects destroyed without unregistering drop out.
  std::erase_if(it->second, [](const auto& r) { return !r; });
  return &it->second;
}

void InteractableActor::SetVisionRangeByGamePlayer(const GamePlayer* player) { visionRangeRadius = VisionRangeFor(player); }
